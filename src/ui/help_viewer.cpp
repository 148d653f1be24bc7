/*
 * Shows help pages in a single viewer window that is created on first use and then reused.
 * ShowHelpContext attaches it to the asking window, picks the page from the help directory and
 * brings the viewer to the front.
 */
#include "ui/help_viewer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>

namespace ui {

namespace {
QString g_dir;
// Becomes null by itself when the owning window deletes the viewer, so the next request makes a
// new one.
QPointer<QTextBrowser> g_viewer;

QString DefaultDir() {
  // Installed beside the program, or in the source tree during development.
  for (const QString& candidate : {QCoreApplication::applicationDirPath() + "/help/paghelp",
                                   QCoreApplication::applicationDirPath() + "/../share/cnab-retorno/help/paghelp",
                                   QStringLiteral(CNAB_SOURCE_HELP_DIR)})
    if (QFileInfo(candidate + "/index.html").exists()) return candidate;
  return QStringLiteral(CNAB_SOURCE_HELP_DIR);
}
}  // namespace

void SetHelpDir(const QString& dir) { g_dir = dir; }
QString HelpDir() { return g_dir.isEmpty() ? DefaultDir() : g_dir; }

QWidget* ShowHelpContext(int context, QWidget* parent) {
  if (!g_viewer) {
    g_viewer = new QTextBrowser(parent);
    g_viewer->setWindowFlag(Qt::Window);
    g_viewer->setOpenLinks(true);
    g_viewer->resize(640, 520);
  } else if (g_viewer->parentWidget() != parent) {
    // Owned by the window that asked: above it, and not blocked when that is a modal dialog.
    const QSize size = g_viewer->size();
    // The Window flag keeps it a separate window in spite of its parent. setParent hides the
    // widget, so the show() below is needed each time.
    g_viewer->setParent(parent, Qt::Window);
    g_viewer->resize(size);
  }
  const QDir dir(HelpDir());
  QString page = dir.filePath(QStringLiteral("%1.html").arg(context));
  // Context 120 looks for 120.html and falls back to the contents page.
  if (!QFileInfo::exists(page)) page = dir.filePath(QStringLiteral("index.html"));
  g_viewer->setSearchPaths({dir.absolutePath()});
  g_viewer->setSource(QUrl::fromLocalFile(page));
  g_viewer->setWindowTitle(QStringLiteral("Ajuda - Contas a Pagar"));
  g_viewer->show();
  g_viewer->raise();
  g_viewer->activateWindow();
  return g_viewer;
}

}  // namespace ui
