#include "windowfixture.h"

#include <support/widgettestsupport.h>

#include <app/workbenchpages.h>
#include <startup/genv.h>
#include <widgets/systemopen.h>

#include <QApplication>

void installWindowCatalogue()
{
    installTestCatalogue({
        {"labelico_css", "QLabel { image: url(\"{fg}\"); border: 3px solid {bc}; }"},
        {"overlaycss", "QLabel { background: #102040; color: white; }"},
        {"Confirmation", "Confirmation"},
        {"Would you close the Application?", "Would you close the Application?"},
        {"Exit Dialog", "Exit Dialog"},
        {"Would you realy exit the Application?", "Would you realy exit the Application?"},
        {"The help file for the Application\nCould not be found !",
         "The help file for the Application\nCould not be found !"},
        {"Help", "Help"},
        {"Step:", "Step:"},
        {"Select Project", "Select Project"},
        {"dBASE Project", "dBASE Project"},
    });
}

WindowFixture::WindowFixture()
{
    installWindowCatalogue();
    genv.v__app__img__int__ = QStringLiteral(KESTROM_SOURCE_DIR "/data/img");
    // The help page reads its topics file from here.
    genv.v__app__internal__ = QStringLiteral(KESTROM_SOURCE_DIR "/data");
    scriptAnswers({});
    window = std::make_unique<FileWatcherGUI>(workbenchPages());
    window->setC64WorkerStopper([this] { ++workerStops; });
    window->setExitAction([this](int code) { exits << code; });
    window->setGeometry(startGeometry);
    window->show();
    QTest::qWaitForWindowExposed(window.get());
    // The deferred placement of the step hint runs on the next turn.
    QCoreApplication::processEvents();
}

WindowFixture::~WindowFixture()
{
    // Closing asks; tests that keep the window open must not see that box.
    window.reset();
    setSystemOpener({});
    scriptAnswers({});
}

void sendMouse(QWidget *w, QEvent::Type type, QPoint local, QPoint global, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    QMouseEvent e(type, local, global, button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}
