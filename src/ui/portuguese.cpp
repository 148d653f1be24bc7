/*
 * Makes Brazilian Portuguese the default locale and installs Qt's own translations for it.
 */
#include "ui/portuguese.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace ui {

bool InstallPortuguese(QCoreApplication& app) {
  const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
  // Set before the load, so numbers and dates are Brazilian even when the function returns false.
  QLocale::setDefault(brasil);
  auto* qt = new QTranslator(&app);
  if (!qt->load(brasil, QStringLiteral("qtbase"), QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete qt;
    return false;
  }
  QCoreApplication::installTranslator(qt);
  return true;
}

}  // namespace ui
