#include "desktopscaling.h"
#include "mainwindow.h"
#include "table.h"
#include "wholetexts.h"

#include <QtTest>

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>

class tst_ShowTable : public QObject
{
    Q_OBJECT

public:
    // Before the application object is made, as the program does.
    static void initMain() { enableDesktopScaling(); }

private slots:
    void init();
    void cleanup();

    void eachTriggerOpensANewTable();
    void tablesAreIndependent();
    void closedTableIsDestroyed_data();
    void closedTableIsDestroyed();
    void mainWindowKeepsConverting();
    void visibleTableKeepsProgramRunning();
    void tableOpensInsideFreeArea();

private:
    MainWindow *window = nullptr;

    void showTable() const { window->findChild<QAction *>("actionShow_table")->trigger(); }
    static QList<Table *> tables();
    static int rows(const Table *table) { return table->findChild<QListWidget *>("lstDec")->count(); }
    static QSpinBox *spin(const Table *table, const char *name) { return table->findChild<QSpinBox *>(name); }
};

// The open and the closed tables, in no particular order: nothing but the
// toolkit keeps track of them.
QList<Table *> tst_ShowTable::tables()
{
    QList<Table *> result;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *table = qobject_cast<Table *>(widget))
            result.append(table);
    }
    return result;
}

void tst_ShowTable::init()
{
    window = new MainWindow;
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
}

void tst_ShowTable::cleanup()
{
    // The tables that are still open; a closed one has deleted itself.
    qDeleteAll(tables());
    delete window;
    window = nullptr;
}

void tst_ShowTable::eachTriggerOpensANewTable()
{
    for (int i = 0; i < 3; ++i)
        showTable();
    const QList<Table *> opened = tables();
    QCOMPARE(opened.size(), 3);
    for (const Table *table : opened) {
        QVERIFY(table->isVisible());
        QVERIFY(table->isWindow());
        QVERIFY(!table->parent());
        QVERIFY(!table->isModal());
        QVERIFY(table->testAttribute(Qt::WA_DeleteOnClose));
        QCOMPARE(spin(table, "spnA")->value(), 0);
        QCOMPARE(spin(table, "spnB")->value(), 15);
        QCOMPARE(rows(table), 16);
    }
    QVERIFY(window->isVisible());
}

void tst_ShowTable::tablesAreIndependent()
{
    showTable();
    showTable();
    const QList<Table *> opened = tables();
    QCOMPARE(opened.size(), 2);
    spin(opened.at(0), "spnB")->setValue(3);
    QCOMPARE(rows(opened.at(0)), 4);
    QCOMPARE(spin(opened.at(1), "spnB")->value(), 15);
    QCOMPARE(rows(opened.at(1)), 16);
}

void tst_ShowTable::closedTableIsDestroyed_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("close") << "close";
    QTest::newRow("Escape") << "Escape";
    // What the window system sends for the title bar's close button.
    QTest::newRow("window manager") << "window manager";
}

void tst_ShowTable::closedTableIsDestroyed()
{
    QFETCH(QString, how);
    showTable();
    QPointer<Table> first = tables().first();
    spin(first, "spnB")->setValue(3);

    if (how == "close") {
        QVERIFY(first->close());
    } else if (how == "Escape") {
        first->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(first));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    } else {
        QCloseEvent event;
        QApplication::sendEvent(first->windowHandle(), &event);
    }
    QVERIFY(first.isNull() || !first->isVisible());
    // Deleted on the next turn of the event loop, its widgets and items
    // with it.
    QTRY_VERIFY(first.isNull());
    QVERIFY(tables().isEmpty());

    // The next one starts afresh, with the initial range.
    showTable();
    const QList<Table *> opened = tables();
    QCOMPARE(opened.size(), 1);
    QVERIFY(opened.first()->isVisible());
    QCOMPARE(spin(opened.first(), "spnB")->value(), 15);
    QCOMPARE(rows(opened.first()), 16);
}

void tst_ShowTable::mainWindowKeepsConverting()
{
    showTable();
    auto *dec = window->findChild<QLineEdit *>("txtDec");
    QTest::keyClicks(dec, "12");
    QCOMPARE(window->findChild<QLineEdit *>("txtBin")->text(), QStringLiteral("1100"));
    QCOMPARE(window->findChild<QLineEdit *>("txtHex")->text(), QStringLiteral("C"));
}

void tst_ShowTable::visibleTableKeepsProgramRunning()
{
    showTable();
    QPointer<Table> table = tables().first();
    QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);

    // Inside the event loop: close the main window, note what followed, and
    // close the table on a later turn of the loop, which only comes if the
    // loop is still running.
    int lastClosedAfterMainWindow = -1;
    bool tableShownAfterMainWindow = false;
    QTimer::singleShot(0, window, [&] {
        window->close();
        lastClosedAfterMainWindow = lastClosed.count();
        tableShownAfterMainWindow = table->isVisible();
        QTimer::singleShot(0, table, &QWidget::close);
    });
    QCOMPARE(QApplication::exec(), 0);

    QCOMPARE(lastClosedAfterMainWindow, 0);
    QVERIFY(tableShownAfterMainWindow);
    // Closing the last visible window, the table, ended the loop, and the
    // loop's end destroyed the closed table.
    QCOMPARE(lastClosed.count(), 1);
    QVERIFY(table.isNull());
}

// A table opened from the menu is fitted to its screen before it is first
// on it. Its own frame is not known then, so the main window's stands in
// for it: once the window manager has framed and placed the table, its
// frame lies inside the part of the screen left free for windows (the
// screen less its taskbar) without the table having to be made smaller
// again while the user sees it.
void tst_ShowTable::tableOpensInsideFreeArea()
{
    showTable();
    const QList<Table *> opened = tables();
    QCOMPARE(opened.size(), 1);
    Table *table = opened.first();
    const QSize fitted = table->size();
    QVERIFY(QTest::qWaitForWindowExposed(table));
    QCOMPARE(table->size(), fitted);
    verifyFrameInsideFreeArea(table);
}

QTEST_MAIN(tst_ShowTable)
#include "tst_showtable.moc"
