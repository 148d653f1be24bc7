#pragma once
// pag-host --screenshot: the real screens through an operator's day, saved as PNGs.
#include <QString>

#include "ui/host/host_hooks.h"

namespace host {

class MainWindow;

// Saves PNGs of the host's windows one after the other, then quits. With a return file
// named in CNAB_SCREENSHOT_RETURN, the import dialog reads it and its review is saved, and
// so is any reversal question its confirmation asks (answered "Não").
void TakeScreenshots(MainWindow& window, const QString& dir, const Login& login);

}  // namespace host
