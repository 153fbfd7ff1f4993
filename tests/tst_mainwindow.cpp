#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "desktopscaling.h"

#include "typing.h"
#include "wholetexts.h"

#include <QtTest>

#include <QAction>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>

#include <limits>
#include <set>

namespace {

// The fields that keep room for their longest number: 2147483647 and
// 7FFFFFFF. The binary field's 31 digits scroll.
const NumberField numberFields[] = {
    { "txtDec", QLatin1String("0123456789"), 10 },
    { "txtHex", QLatin1String("0123456789ABCDEF"), 8 },
};

} // namespace

class tst_MainWindow : public QObject
{
    Q_OBJECT

public:
    // Before the application object is made, as the program does.
    static void initMain() { enableDesktopScaling(); }

private slots:
    void init();
    void cleanup();

    void form();
    void formKeepsGivenObjectName();
    void rowFontsAndIcons();
    void tabOrder();
    void wholeTexts_data();
    void wholeTexts();
    void sizesFollowDesktop_data();
    void sizesFollowDesktop();
    void numberFieldsShowLongestNumber_data();
    void numberFieldsShowLongestNumber();
    void followsDesktopScaling();
    void copyIconsDrawnSharp();

    void typing_data();
    void typing();
    void pasting_data();
    void pasting();
    void binaryTypesBack_data();
    void binaryTypesBack();
    void deletingLastDigitEmptiesOthers();
    void cursorEndsAtEnd();

    void copy_data();
    void copy();
    void copyEmptyFieldLeavesClipboard();

    void closingEndsEventLoop();

private:
    MainWindow *window = nullptr;

    bool reopen();
    QLineEdit *field(const char *name) const { return window->findChild<QLineEdit *>(name); }
};

void tst_MainWindow::init()
{
    window = new MainWindow;
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
}

void tst_MainWindow::cleanup()
{
    delete window;
    window = nullptr;
}

// A fresh window in place of the one open, built in the application's font
// and style as they are now, as a window takes them when it is built.
bool tst_MainWindow::reopen()
{
    delete window;
    window = new MainWindow;
    window->show();
    return QTest::qWaitForWindowExposed(window);
}

void tst_MainWindow::form()
{
    QCOMPARE(window->objectName(), QStringLiteral("MainWindow"));
    QCOMPARE(window->windowTitle(), QStringLiteral("Pellimore Converter"));
    // The form's own size, before showing lets the layout's minimum grow it.
    QCOMPARE(MainWindow().size(), QSize(397, 209));

    const char *const labels[][2] = { { "label", "Decimal:" }, { "label_2", "Binary:" }, { "label_3", "Hexadecimal:" } };
    // The form gives each label a minimum width of 120; the window raises
    // it after the form is set up, only where the text needs more.
    QMainWindow bare;
    Ui::MainWindow form;
    form.setupUi(&bare);
    for (const auto &label : labels) {
        auto *widget = window->findChild<QLabel *>(label[0]);
        QVERIFY2(widget, label[0]);
        QCOMPARE(widget->text(), QString::fromLatin1(label[1]));
        QCOMPARE(bare.findChild<QLabel *>(label[0])->minimumSize(), QSize(120, 0));
        // A label's size hint grows with its minimum width, so the label is
        // checked against its text: where the text fits, 120 stays.
        QVERIFY(widget->minimumWidth() >= 120);
        if (widget->fontMetrics().horizontalAdvance(widget->text()) < 120)
            QCOMPARE(widget->minimumWidth(), 120);
        QCOMPARE(widget->minimumHeight(), 0);
    }
    for (const char *name : { "txtDec", "txtBin", "txtHex" }) {
        QVERIFY2(field(name), name);
        QVERIFY(field(name)->text().isEmpty());
        QCOMPARE(field(name)->maxLength(), 32767);
        QVERIFY(!field(name)->validator());
    }
    for (const char *name : { "cmdCopyDec", "cmdCopyBin", "cmdCopyHex" }) {
        auto *button = window->findChild<QPushButton *>(name);
        QVERIFY2(button, name);
        QCOMPARE(button->text(), QStringLiteral("Copy"));
        QVERIFY(!button->isCheckable() && !button->autoDefault() && !button->isDefault() && !button->isFlat());
    }

    // One menu, "Table", holding the one action "Show table".
    const QList<QAction *> menus = window->menuBar()->actions();
    QCOMPARE(menus.size(), 1);
    QCOMPARE(menus.first()->text(), QStringLiteral("Table"));
    QCOMPARE(menus.first()->menu()->objectName(), QStringLiteral("menuStuff"));
    const QList<QAction *> items = menus.first()->menu()->actions();
    QCOMPARE(items.size(), 1);
    QCOMPARE(items.first()->objectName(), QStringLiteral("actionShow_table"));
    QCOMPARE(items.first()->text(), QStringLiteral("Show table"));
    QVERIFY(items.first()->shortcut().isEmpty());

    auto *toolBar = window->findChild<QToolBar *>("mainToolBar");
    QVERIFY(toolBar);
    QCOMPARE(window->toolBarArea(toolBar), Qt::TopToolBarArea);
    QVERIFY(toolBar->actions().isEmpty());
    QCOMPARE(window->statusBar()->objectName(), QStringLiteral("statusBar"));
    QVERIFY(window->statusBar()->currentMessage().isEmpty());
    QCOMPARE(window->menuBar()->objectName(), QStringLiteral("menuBar"));
    QCOMPARE(window->centralWidget()->objectName(), QStringLiteral("centralWidget"));

    // The three rows stand top to bottom, each label, field, button.
    auto *column = window->centralWidget()->layout();
    QCOMPARE(column->objectName(), QStringLiteral("verticalLayout"));
    QCOMPARE(column->spacing(), 6);
    QCOMPARE(column->contentsMargins(), QMargins(11, 11, 11, 11));
    const char *const rows[][4] = {
        { "horizontalLayout_3", "label", "txtDec", "cmdCopyDec" },
        { "horizontalLayout_2", "label_2", "txtBin", "cmdCopyBin" },
        { "horizontalLayout", "label_3", "txtHex", "cmdCopyHex" },
    };
    QCOMPARE(column->count(), 3);
    for (int r = 0; r < 3; ++r) {
        QLayout *row = column->itemAt(r)->layout();
        QVERIFY(row);
        QCOMPARE(row->objectName(), QString::fromLatin1(rows[r][0]));
        QCOMPARE(row->spacing(), 6);
        QCOMPARE(row->count(), 3);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(row->itemAt(i)->widget()->objectName(), QString::fromLatin1(rows[r][i + 1]));
    }
}

void tst_MainWindow::formKeepsGivenObjectName()
{
    QMainWindow named;
    named.setObjectName("converter");
    Ui::MainWindow form;
    form.setupUi(&named);
    QCOMPARE(named.objectName(), QStringLiteral("converter"));
    QCOMPARE(named.windowTitle(), QStringLiteral("Pellimore Converter"));
}

void tst_MainWindow::rowFontsAndIcons()
{
    // The window icon and the clipboard icon come from the compiled-in
    // resources, registered before main: nothing in the program registers them.
    QCOMPARE(window->windowIcon().availableSizes(), QList<QSize>{ QSize(128, 126) });

    qint64 iconKey = 0;
    for (const char *name : { "cmdCopyDec", "cmdCopyBin", "cmdCopyHex" }) {
        auto *button = window->findChild<QPushButton *>(name);
        QCOMPARE(button->iconSize(), QSize(32, 32));
        QCOMPARE(button->icon().availableSizes(), QList<QSize>{ QSize(631, 640) });
        if (iconKey == 0)
            iconKey = button->icon().cacheKey();
        QCOMPARE(button->icon().cacheKey(), iconKey); // one icon, shared
    }
    for (const char *name : { "label", "txtDec", "cmdCopyDec", "label_2", "txtBin", "cmdCopyBin",
                              "label_3", "txtHex", "cmdCopyHex" }) {
        const QFont font = window->findChild<QWidget *>(name)->font();
        QCOMPARE(font.pointSize(), 11);
        QVERIFY(font.bold());
        QCOMPARE(font.weight(), int(QFont::Bold));
    }
    QCOMPARE(window->menuBar()->font(), QApplication::font(window->menuBar()));
    QCOMPARE(window->statusBar()->font(), QApplication::font(window->statusBar()));
    QVERIFY(!window->menuBar()->font().bold());
}

void tst_MainWindow::tabOrder()
{
    const QStringList expected = { "txtDec", "cmdCopyDec", "txtBin", "cmdCopyBin", "txtHex", "cmdCopyHex", "txtDec" };
    field("txtDec")->setFocus();
    QCOMPARE(QApplication::focusWidget(), field("txtDec"));
    for (int i = 1; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), expected.at(i));
    }
}

void tst_MainWindow::wholeTexts_data()
{
    addFontSizeRows();
}

// The rows have a font of their own, which the desktop's text scaling
// (logical dpi) scales like every other. Every text reads whole, at the
// first size and made as small as it goes, and the window grows beyond its
// first size only as far as its contents need.
void tst_MainWindow::wholeTexts()
{
    // A window takes the application's font and style sheet when it is
    // built.
    const DesktopLook look;
    look.setRowLook();
    QVERIFY(reopen());

    verifyFirstShown(window, QSize(397, 209));
}

void tst_MainWindow::sizesFollowDesktop_data()
{
    addDesktopChangeRows();
}

// The desktop's font or style changes while a window built at 9 pt is
// open: the row labels read whole again without reopening it, and once the
// change is undone the form's 120 px is their floor again where the texts
// fit it, not the widths raised for the change.
void tst_MainWindow::sizesFollowDesktop()
{
    const DesktopLook original;
    original.setPointSize(9);
    QVERIFY(reopen());
    verifyFollowsDesktopChange(window, [this] {
        for (const NumberField &number : numberFields)
            verifyShowsLongestNumber(window, number, "size after the change");
    });
}

void tst_MainWindow::numberFieldsShowLongestNumber_data()
{
    addNumberFieldRows(numberFields);
}

// The labels and buttons beside them keep the width of their texts, but the
// decimal and hexadecimal fields still show their longest number from the
// first digit, in their widest digits, even with the window made as small
// as it goes.
void tst_MainWindow::numberFieldsShowLongestNumber()
{
    QFETCH(int, pointSize);
    QFETCH(int, field);

    const DesktopLook look;
    look.setPointSize(pointSize);
    QVERIFY(reopen());

    verifyShowsLongestNumber(window, numberFields[field], "first size");
    shrinkToMinimum(window);
    verifyShowsLongestNumber(window, numberFields[field], "smallest size");
}

// With the desktop's scaling on, the window is laid out as at 100 % and
// drawn larger: its device pixel ratio is the desktop's dpi over 96, and it
// opens at the size it has at 96 dpi, unless that does not fit its screen.
void tst_MainWindow::followsDesktopScaling()
{
    const int dpi = qEnvironmentVariableIntValue("QT_FONT_DPI");
    if (dpi == 0)
        QSKIP("QT_FONT_DPI sets the desktop's dpi");
    QCOMPARE(window->devicePixelRatioF(), dpi / 96.0);
    QCOMPARE(window->logicalDpiY(), 96);
    verifyOpensInside(window, QSize(397, 209));
}

// With the desktop's scaling on, each "Copy" icon is drawn for its window
// at the window's device pixel ratio, from the large picture, in as many
// pixels as the scaled button shows: at 200 % a 63 x 64 pixmap for the
// 32 x 32 units of its icon size. A pixmap at ratio 1 would be 31 x 32
// pixels blown up, and blurred.
void tst_MainWindow::copyIconsDrawnSharp()
{
    const qreal ratio = window->devicePixelRatioF();
    if (ratio == 1.0)
        QSKIP("the desktop's scaling is 100 %");
    for (const char *name : { "cmdCopyDec", "cmdCopyBin", "cmdCopyHex" }) {
        const auto *button = window->findChild<QPushButton *>(name);
        // How the style asks for a button's icon: for the button's window.
        const QPixmap drawn = button->icon().pixmap(window->windowHandle(), button->iconSize());
        QCOMPARE(drawn.devicePixelRatioF(), ratio);
        QCOMPARE(drawn.height(), qRound(button->iconSize().height() * ratio));
    }
}

void tst_MainWindow::typing_data()
{
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("dec");
    QTest::addColumn<QString>("bin");
    QTest::addColumn<QString>("hex");

    QTest::newRow("12a3 drops the letter") << "txtDec" << "12a3" << "123" << "1111011" << "7B";
    QTest::newRow("007 keeps its zeros") << "txtDec" << "007" << "007" << "111" << "7";
    QTest::newRow("space, sign, point vanish") << "txtDec" << "1 +.-x" << "1" << "1" << "1";
    QTest::newRow("largest int") << "txtDec" << "2147483647" << "2147483647" << QString(31, '1') << "7FFFFFFF";
    QTest::newRow("one above the largest int") << "txtDec" << "2147483648" << "2147483648" << "" << "";
    QTest::newRow("524287 is nineteen ones") << "txtDec" << "524287" << "524287" << QString(19, '1') << "7FFFF";
    // Past nineteen digits the binary value saturates; the true digits show.
    QTest::newRow("524288 shows twenty digits") << "txtDec" << "524288" << "524288" << "10000000000000000000" << "80000";
    QTest::newRow("euro after digits stays, others empty")
        << "txtDec" << QString("12") + euroSign << QString("12") + euroSign << "" << "";
    QTest::newRow("ideographic space after digits stays, digits convert")
        << "txtDec" << QString("12") + ideographicSpace << QString("12") + ideographicSpace << "1100" << "C";
    // A negative number has no binary or hexadecimal form in these fields.
    QTest::newRow("minus sign empties the others") << "txtDec" << QString(minusSign) + "5"
                                                   << QString(minusSign) + "5" << "" << "";

    QTest::newRow("binary 2 vanishes") << "txtBin" << "1021" << "5" << "101" << "5";
    QTest::newRow("ten ones") << "txtBin" << "1111111111" << "1023" << "1111111111" << "3FF";
    // The digits are read as binary, so every number value's binary text
    // converts, not only the ten digits an int holds in decimal.
    QTest::newRow("10000000000 is 1024") << "txtBin" << "10000000000" << "1024" << "10000000000" << "400";
    QTest::newRow("twelve ones are 4095") << "txtBin" << QString(12, '1') << "4095" << QString(12, '1') << "FFF";
    QTest::newRow("524288, past a binary value's nineteen digits")
        << "txtBin" << "10000000000000000000" << "524288" << "10000000000000000000" << "80000";
    QTest::newRow("20000000") << "txtBin" << "1001100010010110100000000" << "20000000"
                              << "1001100010010110100000000" << "1312D00";
    QTest::newRow("31 ones are the largest int") << "txtBin" << QString(31, '1') << "2147483647" << QString(31, '1')
                                                 << "7FFFFFFF";
    QTest::newRow("32 ones do not convert") << "txtBin" << QString(32, '1') << "" << QString(32, '1') << "";
    QTest::newRow("leading zeros do not count") << "txtBin" << "00000000001" << "1" << "00000000001" << "1";
    QTest::newRow("forty leading zeros before a 1")
        << "txtBin" << QString(40, '0') + "1" << "1" << QString(40, '0') + "1" << "1";
    QTest::newRow("euro after a digit stays, others empty")
        << "txtBin" << QString("1") + euroSign << "" << QString("1") + euroSign << "";
    QTest::newRow("ideographic spaces at either end stay, digits convert")
        << "txtBin" << QString(ideographicSpace) + "101" + ideographicSpace << "5"
        << QString(ideographicSpace) + "101" + ideographicSpace << "5";
    QTest::newRow("negative binary empties the others, not 5")
        << "txtBin" << QString(minusSign) + "101" << "" << QString(minusSign) + "101" << "";

    QTest::newRow("1f becomes 1F") << "txtHex" << "1f" << "31" << "11111" << "1F";
    QTest::newRow("g leaves the field empty, shows 0") << "txtHex" << "g" << "0" << "0" << "";
    QTest::newRow("7FFFFFFF") << "txtHex" << "7fffffff" << "2147483647" << QString(31, '1') << "7FFFFFFF";
    QTest::newRow("80000000 has no number value") << "txtHex" << "80000000" << "" << "" << "80000000";
    QTest::newRow("leading zeros of any length")
        << "txtHex" << QString(40, '0') + "ff" << "255" << "11111111" << QString(40, '0') + "FF";
    QTest::newRow("euro is no digit, not 4096") << "txtHex" << QString("1") + euroSign << "" << ""
                                                << QString("1") + euroSign;
    // The micro sign's upper case (U+039C) lies beyond the filter's reach.
    QTest::newRow("micro sign becomes capital mu and stays")
        << "txtHex" << QString("a") + microSign << "" << "" << QString("A") + QChar(0x039c);
}

void tst_MainWindow::typing()
{
    QFETCH(QString, fieldName);
    QFETCH(QString, keys);
    QFETCH(QString, dec);
    QFETCH(QString, bin);
    QFETCH(QString, hex);

    QLineEdit *target = field(fieldName.toLatin1());
    QSignalSpy edits(target, &QLineEdit::textEdited);
    type(target, keys);
    // Every key reached the field as a user edit; nothing the slots wrote
    // back counted as one.
    QCOMPARE(edits.count(), keys.size());

    QCOMPARE(field("txtDec")->text(), dec);
    QCOMPARE(field("txtBin")->text(), bin);
    QCOMPARE(field("txtHex")->text(), hex);
}

void tst_MainWindow::pasting_data()
{
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("dec");
    QTest::addColumn<QString>("bin");
    QTest::addColumn<QString>("hex");
    QTest::newRow("1,000 into decimal") << "txtDec" << "1,000" << "1000" << "1111101000" << "3E8";
    QTest::newRow("0x1f into hexadecimal") << "txtHex" << "0x1f" << "31" << "11111" << "01F";
    QTest::newRow("0b1101 into binary") << "txtBin" << "0b1101" << "13" << "01101" << "D";
}

void tst_MainWindow::pasting()
{
    QFETCH(QString, fieldName);
    QFETCH(QString, clipboard);
    QFETCH(QString, dec);
    QFETCH(QString, bin);
    QFETCH(QString, hex);

    QGuiApplication::clipboard()->setText(clipboard);
    field(fieldName.toLatin1())->paste();
    QCOMPARE(field("txtDec")->text(), dec);
    QCOMPARE(field("txtBin")->text(), bin);
    QCOMPARE(field("txtHex")->text(), hex);
}

void tst_MainWindow::binaryTypesBack_data()
{
    QTest::addColumn<int>("value");

    // Every power of two and its neighbours, where the count of binary
    // digits changes, and values drawn with a fixed seed in between.
    std::set<int> values = { 0, std::numeric_limits<int>::max() };
    for (int bit = 0; bit < 31; ++bit) {
        const int power = 1 << bit;
        values.insert({ power - 1, power, power + 1 });
    }
    QRandomGenerator random(20);
    for (int i = 0; i < 40; ++i)
        values.insert(random.bounded(std::numeric_limits<int>::max()));

    for (const int value : values)
        QTest::addRow("%d", value) << value;
}

// Whatever "Binary:" shows for a number, typed back into it, is that number
// again, with the same hexadecimal.
void tst_MainWindow::binaryTypesBack()
{
    QFETCH(int, value);

    type(field("txtDec"), QString::number(value));
    const QString bin = field("txtBin")->text();
    const QString hex = field("txtHex")->text();
    QVERIFY(!bin.isEmpty() && !hex.isEmpty());

    // Emptied first, so that only the binary field's own conversion can
    // fill them again.
    field("txtDec")->clear();
    field("txtHex")->clear();
    field("txtBin")->selectAll();
    type(field("txtBin"), bin);

    QCOMPARE(field("txtBin")->text(), bin);
    QCOMPARE(field("txtDec")->text(), QString::number(value));
    QCOMPARE(field("txtHex")->text(), hex);
}

void tst_MainWindow::deletingLastDigitEmptiesOthers()
{
    type(field("txtDec"), "7");
    QCOMPARE(field("txtBin")->text(), QStringLiteral("111"));
    QTest::keyClick(field("txtDec"), Qt::Key_Backspace);
    QVERIFY(field("txtDec")->text().isEmpty());
    QVERIFY(field("txtBin")->text().isEmpty());
    QVERIFY(field("txtHex")->text().isEmpty());

    // An emptied hexadecimal field is 0 in the other two.
    type(field("txtHex"), "A");
    QTest::keyClick(field("txtHex"), Qt::Key_Backspace);
    QCOMPARE(field("txtDec")->text(), QStringLiteral("0"));
    QCOMPARE(field("txtBin")->text(), QStringLiteral("0"));
}

void tst_MainWindow::cursorEndsAtEnd()
{
    // Each edit writes the field back, so the cursor jumps to the end even
    // after typing in the middle.
    QLineEdit *dec = field("txtDec");
    type(dec, "123");
    QTest::keyClick(dec, Qt::Key_Home);
    QTest::keyClick(dec, Qt::Key_Right);
    type(dec, "9");
    QCOMPARE(dec->text(), QStringLiteral("1923"));
    QCOMPARE(dec->cursorPosition(), 4);
    QCOMPARE(field("txtHex")->text(), QStringLiteral("783"));
}

void tst_MainWindow::copy_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("expected");
    QTest::newRow("decimal") << "cmdCopyDec" << "123";
    QTest::newRow("binary") << "cmdCopyBin" << "1111011";
    QTest::newRow("hexadecimal") << "cmdCopyHex" << "7B";
}

void tst_MainWindow::copy()
{
    QFETCH(QString, button);
    QFETCH(QString, expected);

    type(field("txtDec"), "123");
    QLineEdit *source = window->findChild<QLineEdit *>("txt" + button.mid(7));
    QVERIFY(source);
    // A partial selection does not matter: the whole text is copied.
    source->setSelection(0, 1);

    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setText("before");
    QSignalSpy changes(clipboard, &QClipboard::dataChanged);
    QTest::mouseClick(window->findChild<QPushButton *>(button), Qt::LeftButton);

    QCOMPARE(clipboard->text(QClipboard::Clipboard), expected);
    QCOMPARE(changes.count(), 1); // one connection, one copy
    QVERIFY(!source->hasSelectedText());
}

void tst_MainWindow::copyEmptyFieldLeavesClipboard()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setText("kept");
    QSignalSpy changes(clipboard, &QClipboard::dataChanged);
    for (const char *name : { "cmdCopyDec", "cmdCopyBin", "cmdCopyHex" })
        QTest::mouseClick(window->findChild<QPushButton *>(name), Qt::LeftButton);
    QCOMPARE(changes.count(), 0);
    QCOMPARE(clipboard->text(), QStringLiteral("kept"));
}

void tst_MainWindow::closingEndsEventLoop()
{
    // With no other window open, closing the main window ends the event
    // loop, and the loop's result, 0, is the program's exit code.
    QTimer::singleShot(0, window, &QWidget::close);
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!window->isVisible());
}

QTEST_MAIN(tst_MainWindow)
#include "tst_mainwindow.moc"
