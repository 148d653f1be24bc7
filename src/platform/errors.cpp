/*
 * Shows failures in an error dialog and ends the operation by exception, up to RunEvent.
 */
#include "platform/errors.h"

#include "platform/ui.h"

namespace plat {

void MensErro(const std::string& text, bool abort) {
  CurrentUi().MessageDlg(text, MsgType::Error, {MsgButton::Ok});
  if (abort) throw EAbort(text);
}

bool RunEvent(const std::function<void()>& handler) {
  try {
    handler();
    return true;
  } catch (const EAbort&) {
    // EAbort is caught ahead of its base std::exception, otherwise its message would appear twice.
    return false;
  } catch (const std::exception& e) {
    CurrentUi().MessageDlg(e.what(), MsgType::Error, {MsgButton::Ok});
    return false;
  }
}

}  // namespace plat
