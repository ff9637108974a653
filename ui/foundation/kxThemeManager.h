// The theme manager: one open visual-style handle per kind of themed object, opened on first use and
// dropped when the desktop theme or the system colours change, and the listeners told of such a change.
// With visual styles off (always so on this platform) every handle is 0 and every caller draws classic.
#pragma once

#include <vector>

#include "platform/gdi/WinGDI.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Strings.h"

using TkxTheme = void*;

enum TkxThemedObjectType {
  totButton,
  totClock,
  totComboBox,
  totEdit,
  totExplorerBar,
  totHeader,
  totListBox,
  totListView,
  totMenu,
  totPage,
  totProgress,
  totRebar,
  totScrollBar,
  totSpin,
  totStartPanel,
  totStatus,
  totTab,
  totTaskBand,
  totTaskBar,
  totToolBar,
  totToolTip,
  totTrackBar,
  totTrayNotify,
  totTreeview,
  totWindow,
  totNavigation,
  totExplorerListView,
  totTextStyle
};
constexpr Integer kxThemedObjectTypeCount = 28;
using TkxThemedObjectTypes = TSet<TkxThemedObjectType, kxThemedObjectTypeCount>;

extern const char16_t* const kxThemedObjectNameA[kxThemedObjectTypeCount];

struct TkxThemeData {
  TkxTheme Theme = nullptr;
  String ClassNameList;
};

// The cached handle of a kind, opened with the given class list (the kind's own, or the one it was last
// opened with, when none is given); 0 without visual styles or when the class does not open.
TkxTheme OpenTheme(TkxThemedObjectType AObjectType, const char16_t* AClassList = nullptr);
// S_FALSE (1) without visual styles, 0 when the kind has no handle, else the library's result.
Integer CloseTheme(TkxThemedObjectType AType);
// Closes every handle; each kind keeps the class list it was opened with.
void CloseAllThemes();
const TkxThemeData& kxThemeData(TkxThemedObjectType AType);

bool AreVisualStylesAvailable(TkxThemedObjectType AType);
// The empty set asks only whether styles are on and the library is loaded.
bool AreVisualStylesAvailable(const TkxThemedObjectTypes& ATypes = TkxThemedObjectTypes());
bool IsStandardTheme();
bool InternalCompareString(const String& S1, const String& S2);

class TkxThemeChangedNotificator : public TObject {
  KX_CLASS(TkxThemeChangedNotificator, TObject)
 public:
  virtual void Create();
  void Destroy() override;
  const TNotifyEvent& OnThemeChanged() const { return FOnThemeChanged; }
  void SetOnThemeChanged(TNotifyEvent AValue) { FOnThemeChanged = std::move(AValue); }
  virtual void DoThemeChanged();

 private:
  TNotifyEvent FOnThemeChanged;
};

// The hidden window that hears the theme and system-colour changes; none while the unit has not
// started or after it has shut down.
HWND kxThemeChangedEventReceiverHandle();
