// The calls waiting in a queue ("<+>" adds or changes one, "<->" removes it): every bar keeps its own
// list; the bar shows the longest wait and the waiting-calls window lists them all.
#pragma once

#include <memory>
#include <vector>

#include "platform/runtime/Types.h"

namespace dorvex {

class TKvCall {
 public:
  TDateTime FLastChecked = 0; // local time of the last change
  String FCallID;
  TDateTime FStartCall = 0; // server time
  String FOriginationName;
  String FOriginationNumber;
  String FDeliveredTo;
  bool IsVIP = false;

  const String& CallID() const { return FCallID; }
};

class TQRecList {
 public:
  Integer Count() const { return static_cast<Integer>(FList.size()); }
  TKvCall* Calls(Integer Index) const { return FList[static_cast<size_t>(Index)].get(); }
  // The call with the id (from the first), or a new one appended.
  TKvCall* Add(const String& CallID);
  // Frees the call with the id (from the last); false when there is none.
  bool Delete(const String& CallID);
  void Clear();
  // The earliest start of the list, 0 when empty.
  TDateTime OldestRecord() const;

 private:
  std::vector<std::unique_ptr<TKvCall>> FList;
};

// The VIP flag as the window's rows keep it.
inline String VIPText(bool IsVIP) {
  return IsVIP ? String(u"-1") : String(u"0");
}

} // namespace dorvex
