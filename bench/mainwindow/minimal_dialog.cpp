// The reference process of the start benchmark: the steps a batch run of the
// workbench takes (show, let the loop settle, grab into a PNG, close), done
// by the minimal dialog. Linked against QtWidgets only, as a plain Qt
// program is.
//
//   kestrom_minimal_dialog shot.png
#include <support/minimaldialog.h>

#include <QApplication>
#include <QEventLoop>
#include <QPixmap>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QDialog dialog;
    fillMinimalDialog(dialog);
    dialog.move(100, 100);
    dialog.show();
    // The same settling time the workbench's batch run gives its window.
    QEventLoop loop;
    QTimer::singleShot(50, &loop, &QEventLoop::quit);
    loop.exec();
    const bool saved = argc < 2 || dialog.grab().save(QString::fromLocal8Bit(argv[1]), "PNG");
    dialog.close();
    return saved ? 0 : 1;
}
