// A private X server for tests that show real windows: Xvfb on a free display, programs run on it with
// their output read line by line, screenshots of its screen, input sent through xdotool. It only runs
// programs (Xvfb, xdotool, ImageMagick's import); nothing here talks X itself.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace kxtest {

struct RgbaImage;

// The longest wait for the X server, a program or a pixel.
constexpr std::chrono::seconds kXPatience{15};

// The environment of this process without the variables named, plus the ones given ("NAME=value").
std::vector<std::string> Environment(const std::vector<std::string>& Drop,
                                     const std::vector<std::string>& Add);

// A child process with its standard output on a pipe, read line by line (and Fd3, when given, as its file
// descriptor 3). The destructor ends it (SIGTERM) when it still runs.
class ChildProcess {
 public:
  ChildProcess(const std::vector<std::string>& Args, const std::vector<std::string>& Env, int Fd3 = -1);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool Started() const { return FPid > 0; }
  int Pid() const { return FPid; }
  // The process was waited for elsewhere: the destructor leaves it alone (its output stays readable).
  void Forget() { FPid = -1; }
  // The next line that starts with Prefix (the lines before it are skipped and kept in Seen()); empty
  // when the output ends or nothing comes within the patience.
  std::string Expect(const std::string& Prefix);
  // Reads the lines that start with Prefix until one equals Line; the last one read otherwise (empty
  // when the output ends or the patience runs out first).
  std::string ExpectLine(const std::string& Prefix, const std::string& Line) {
    std::string Read;
    do {
      Read = Expect(Prefix);
    } while (!Read.empty() && Read != Line);
    return Read;
  }
  const std::string& Seen() const { return FSeen; }
  // The exit code; -1 when it does not end within the patience or ends by a signal.
  int Wait();

 private:
  int FPid = -1;
  int FOutput = -1;
  std::string FBuffer, FSeen;
};

// A pixel of the screen and the colour it should have.
struct ScreenSpot {
  int X, Y;
  std::uint8_t R, G, B;
};

// Xvfb with one 24-bit screen on the first free display from FirstDisplay on; Running() tells whether it
// came up (it says its display number when it is ready). Sessions started at once (threads, processes)
// each get a display of their own. The destructor ends it.
class XvfbSession {
 public:
  explicit XvfbSession(int FirstDisplay = 93, int Width = 1024, int Height = 768);
  ~XvfbSession();
  XvfbSession(const XvfbSession&) = delete;
  XvfbSession& operator=(const XvfbSession&) = delete;

  bool Running() const { return FServer != nullptr; }
  const std::string& Display() const { return FDisplay; }
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }

  // This process's environment for a program on this display, the window back end left to choose
  // (KAVRIN_HEADLESS dropped), plus the variables given.
  std::vector<std::string> ClientEnvironment(const std::vector<std::string>& Add = {}) const;
  // Runs a shell command on this display, its output discarded; its exit status.
  int Run(const std::string& Command) const;
  // xdotool with the arguments given (a shell word list); true when it succeeds.
  bool XdoTool(const std::string& Args) const;
  // Puts the keysyms (at most 12, by name: "udiaeresis") alone on keys F13, F14 ... of the server's
  // keymap, so that xdotool types them with those keys. A letter the keymap lacks is typed on a spare
  // key that xdotool binds for it and unbinds right after the release; a program that reads the keymap
  // only when it handles the key can find the key unbound by then and loses the letter. The keymap holds
  // for the server's life (it never resets).
  bool BindKeysyms(const std::vector<std::string>& Keysyms) const;
  // Writes the whole screen to a PNG file.
  bool Screenshot(const std::string& PngFile) const;
  // The screen as RGB rows (Width() * Height() * 3 bytes); the PNG is kept in PngFile when one is named.
  bool ScreenPixels(std::vector<std::uint8_t>& Rgb, const std::string& PngFile = "") const;
  // Takes screenshots until every spot has its colour (a window shows once its paint is done); empty
  // then, else what differs in the last one.
  std::string WaitForPixels(const std::vector<ScreenSpot>& Spots) const;
  // Takes screenshots until the screen at (Left, Top) shows the golden in every pixel (a form's windows
  // may still be painting, or its window not yet mapped, when the program says it is shown); the number of
  // pixels that differ in the last one (ScreenPixelsDifferingFrom), whose PNG is kept in PngFile.
  int WaitForGolden(const RgbaImage& Golden, int Left, int Top, const std::string& PngFile) const;

 private:
  ChildProcess* FServer = nullptr;
  int FClaim = -1; // the lock that claims the display number
  std::string FDisplay;
  int FWidth = 0, FHeight = 0;
};

} // namespace kxtest
