#include "table.h"
#include "ui_table.h"

#include "desktopscaling.h"

#include "typing.h"
#include "wholetexts.h"

#include <QtTest>

#include <QBoxLayout>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

#include <iterator>
#include <utility>

namespace {

QStringList texts(const QListWidget *list)
{
    QStringList result;
    for (int row = 0; row < list->count(); ++row)
        result.append(list->item(row)->text());
    return result;
}

// The rows a list should hold for a range, written with the toolkit's own
// number formatting rather than the conversions under test.
QStringList expectedRows(int from, int to, int base)
{
    QStringList result;
    for (int n = from; n <= to; ++n) {
        QString text = QString::number(n, base).toUpper();
        if (base != 10)
            text += QLatin1Char('\n');
        result.append(text);
    }
    return result;
}

// One line per layout item in creation order, indented by nesting depth:
// "name class", with a mark for an item added with a stretch or an alignment.
void describe(const QLayout *layout, int depth, QStringList &lines)
{
    const QString indent(depth * 2, QLatin1Char(' '));
    lines.append(indent + layout->objectName() + QLatin1Char(' ') + layout->metaObject()->className());
    const auto *box = qobject_cast<const QBoxLayout *>(layout);
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        const bool plain = (!box || box->stretch(i) == 0) && item->alignment() == 0;
        if (QLayout *nested = item->layout()) {
            describe(nested, depth + 1, lines);
        } else if (QWidget *widget = item->widget()) {
            lines.append(indent + QLatin1String("  ") + widget->objectName() + QLatin1Char(' ')
                         + widget->metaObject()->className() + (plain ? "" : " (stretched)"));
            if (widget->layout())
                describe(widget->layout(), depth + 2, lines);
        } else {
            lines.append(indent + QLatin1String("  (spacer)"));
        }
    }
}

// Records each listing that fills a list, as its first and last number;
// a listing of an empty range fills nothing and is not recorded.
class Listings : public QObject
{
public:
    explicit Listings(const QListWidget *list)
    {
        connect(list->model(), &QAbstractItemModel::rowsInserted, this, [this, list] {
            seen.append(list->item(0)->text() + ".." + list->item(list->count() - 1)->text());
        });
    }

    QStringList seen;
};

// Records the names of the go-to buttons that were clicked, in order.
class ButtonClicks : public QObject
{
public:
    explicit ButtonClicks(const Table *table)
    {
        for (const char *name : { "cmdGoToDecimal", "cmdGoToBinary", "cmdGoToHexadecimal" }) {
            connect(table->findChild<QPushButton *>(name), &QPushButton::clicked, this,
                    [this, name] { seen.append(name); });
        }
    }

    QStringList seen;
};

// Records the current-row signals of the three lists, as "list row" in the
// order of the lists, so that one comparison shows every count and row.
class RowSignals
{
public:
    explicit RowSignals(const Table *table)
        : dec(table->findChild<QListWidget *>("lstDec"), &QListWidget::currentRowChanged)
        , bin(table->findChild<QListWidget *>("lstBin"), &QListWidget::currentRowChanged)
        , hex(table->findChild<QListWidget *>("lstHex"), &QListWidget::currentRowChanged)
    {
    }

    QStringList seen() const
    {
        QStringList result;
        const std::pair<const char *, const QSignalSpy *> spies[] = {
            { "lstDec", &dec }, { "lstBin", &bin }, { "lstHex", &hex }
        };
        for (const auto &spy : spies) {
            for (const QList<QVariant> &arguments : *spy.second)
                result.append(QString::fromLatin1(spy.first) + QLatin1Char(' ') + arguments.first().toString());
        }
        return result;
    }

private:
    QSignalSpy dec;
    QSignalSpy bin;
    QSignalSpy hex;
};

const QChar yDiaeresis(0x00ff);

// The go-to fields, the digits of their base and the most digits that each
// keeps room for: those of 20000000, the largest bound, in decimal and
// hexadecimal (1312D00), and ten binary digits, so that the table keeps its
// 753 × 616 at 96 dpi; a longer binary text scrolls in its field.
const NumberField goToFields[] = {
    { "txtGoToDecimal", QLatin1String("0123456789"), 8 },
    { "txtGoToBinary", QLatin1String("01"), 10 },
    { "txtGoToHexadecimal", QLatin1String("0123456789ABCDEF"), 7 },
};

// This process's resident memory in KiB, as the system monitor shows it;
// -1 where the system does not tell.
qint64 residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).simplified().split(' ').first().toLongLong();
    }
    return -1;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool addressSanitizer = true;
#elif defined(__has_feature)
constexpr bool addressSanitizer = __has_feature(address_sanitizer);
#else
constexpr bool addressSanitizer = false;
#endif

} // namespace

class tst_Table : public QObject
{
    Q_OBJECT

public:
    // Before the application object is made, as the program does.
    static void initMain() { enableDesktopScaling(); }

private slots:
    void init();
    void cleanup();

    void widgetTree();
    void properties();
    void texts_data();
    void texts();
    void layoutMargins();
    void formKeepsGivenObjectName();
    void focusChain();
    void wholeTexts_data();
    void wholeTexts();
    void goToFieldsShowLongestNumber_data();
    void goToFieldsShowLongestNumber();
    void sizesFollowDesktop_data();
    void sizesFollowDesktop();
    void followsDesktopScaling();

    void initialListing();
    void listing_data();
    void listing();
    void relistingClearsCurrentRow();
    void spinBoxKeys();
    void busyCursor_data();
    void busyCursor();

    void linkedRows_data();
    void linkedRows();

    void dynamicGoTo_data();
    void dynamicGoTo();
    void typingHexadecimalKeyByKey();
    void emptyingGoesToZero_data();
    void emptyingGoesToZero();
    void goToListedNumberKeepsListing();
    void goToSelectsItsRowEverywhere_data();
    void goToSelectsItsRowEverywhere();
    void goToListsOnlyItsResult_data();
    void goToListsOnlyItsResult();
    void goToByButton_data();
    void goToByButton();
    void recheckingDisablesButtonsOnly();

    void returnInGoTo_data();
    void returnInGoTo();
    void returnInSpinBox_data();
    void returnInSpinBox();
    void spinBoxAfterReturn_data();
    void spinBoxAfterReturn();

    void memoryGoesBack();

private:
    Table *table = nullptr;

    bool reopen();

    template <typename T>
    T *child(const QString &name) const
    {
        auto *widget = table->findChild<T *>(name);
        if (!widget)
            qFatal("no child %s", qPrintable(name));
        return widget;
    }
    QListWidget *list(const char *name) const { return child<QListWidget>(name); }
    QLineEdit *field(const QString &name) const { return child<QLineEdit>(name); }
    QSpinBox *spin(const char *name) const { return child<QSpinBox>(name); }

    void verifyListing(int from, int to) const;
    void verifyCurrentRow(int row) const;
    void setDynamicSearch(bool on) const;
    void focus(QWidget *widget) const;
    void press(QWidget *widget, Qt::Key key) const;
};

void tst_Table::init()
{
    table = new Table;
    table->show();
    QVERIFY(QTest::qWaitForWindowExposed(table));
}

void tst_Table::cleanup()
{
    delete table;
    table = nullptr;
}

// A fresh window in place of the one open, built in the application's font
// and style as they are now, as a window takes them when it is built.
bool tst_Table::reopen()
{
    delete table;
    table = new Table;
    table->show();
    return QTest::qWaitForWindowExposed(table);
}

// Each list holds the range from..to, no more, in its notation.
void tst_Table::verifyListing(int from, int to) const
{
    QCOMPARE(::texts(list("lstDec")), expectedRows(from, to, 10));
    QCOMPARE(::texts(list("lstBin")), expectedRows(from, to, 2));
    QCOMPARE(::texts(list("lstHex")), expectedRows(from, to, 16));
}

// The row is current in all three lists and the only one selected; -1 means
// none is current and nothing is selected.
void tst_Table::verifyCurrentRow(int row) const
{
    for (const char *name : { "lstDec", "lstBin", "lstHex" }) {
        const QListWidget *widget = list(name);
        QCOMPARE(widget->currentRow(), row);
        const QList<QListWidgetItem *> selected = widget->selectedItems();
        if (row < 0) {
            QVERIFY2(selected.isEmpty(), name);
        } else {
            QCOMPARE(selected.size(), 1);
            QCOMPARE(widget->row(selected.first()), row);
        }
    }
}

void tst_Table::setDynamicSearch(bool on) const
{
    QCheckBox *check = child<QCheckBox>("chkDynamicSearch");
    if (check->isChecked() != on)
        QTest::keyClick(check, Qt::Key_Space);
    QCOMPARE(check->isChecked(), on);
}

void tst_Table::focus(QWidget *widget) const
{
    table->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(table));
    widget->setFocus();
    QVERIFY(widget->hasFocus());
}

// Presses the key as a person does: with the widget focused in the active
// window, the key goes to whatever has the focus, and what that widget
// ignores travels on to the dialog. Enter is the keypad's.
void tst_Table::press(QWidget *widget, Qt::Key key) const
{
    focus(widget);
    const Qt::KeyboardModifiers modifiers = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

void tst_Table::widgetTree()
{
    const QStringList expected = {
        "verticalLayout_11 QVBoxLayout",
        "  verticalLayout_9 QVBoxLayout",
        "    chkDynamicSearch QCheckBox",
        "    verticalLayout_8 QVBoxLayout",
        "      horizontalLayout_4 QHBoxLayout",
        "        label_3 QLabel",
        "        txtGoToDecimal QLineEdit",
        "        cmdGoToDecimal QPushButton",
        "      horizontalLayout_5 QHBoxLayout",
        "        label_4 QLabel",
        "        txtGoToBinary QLineEdit",
        "        cmdGoToBinary QPushButton",
        "      horizontalLayout_6 QHBoxLayout",
        "        label_5 QLabel",
        "        txtGoToHexadecimal QLineEdit",
        "        cmdGoToHexadecimal QPushButton",
        "  verticalLayout_10 QVBoxLayout",
        "    groupBox QGroupBox",
        "      verticalLayout_2 QVBoxLayout",
        "        verticalLayout_4 QVBoxLayout",
        "          verticalLayout_3 QVBoxLayout",
        "            horizontalLayout QHBoxLayout",
        "              label QLabel",
        "              spnA QSpinBox",
        "            horizontalLayout_2 QHBoxLayout",
        "              label_2 QLabel",
        "              spnB QSpinBox",
        "    verticalLayout_7 QVBoxLayout",
        "      horizontalLayout_3 QHBoxLayout",
        "        line_4 QFrame",
        "        verticalLayout QVBoxLayout",
        "          lblDec QLabel",
        "          lstDec QListWidget",
        "        line_2 QFrame",
        "        verticalLayout_6 QVBoxLayout",
        "          lblBin QLabel",
        "          lstBin QListWidget",
        "        line QFrame",
        "        verticalLayout_5 QVBoxLayout",
        "          lblHex QLabel",
        "          lstHex QListWidget",
        "        line_3 QFrame",
        "      line_5 QFrame",
    };
    QStringList lines;
    describe(table->layout(), 0, lines);
    QCOMPARE(lines, expected);

    // The range widgets live on the group box, everything else on the window.
    const QWidget *groupBox = child<QGroupBox>("groupBox");
    const QStringList onGroupBox = { "label", "spnA", "label_2", "spnB" };
    const QList<QWidget *> widgets = table->findChildren<QWidget *>();
    int named = 0;
    for (const QWidget *widget : widgets) {
        if (widget->objectName().isEmpty() || widget->objectName().startsWith("qt_"))
            continue; // the toolkit's own inner widgets
        ++named;
        const QWidget *parent = onGroupBox.contains(widget->objectName()) ? groupBox : table;
        QVERIFY2(widget->parentWidget() == parent, qPrintable(widget->objectName()));
    }
    QCOMPARE(named, 26);
}

void tst_Table::properties()
{
    QCOMPARE(table->objectName(), QStringLiteral("Table"));
    QVERIFY(!table->isModal());
    // The form's own size, before showing lets the layout adjust it.
    QCOMPARE(Table().size(), QSize(753, 616));
    QCOMPARE(table->windowIcon().availableSizes(), QList<QSize>{ QSize(128, 126) });

    // Dynamic search on, its buttons disabled by the form itself.
    QVERIFY(child<QCheckBox>("chkDynamicSearch")->isChecked());
    for (const char *name : { "cmdGoToDecimal", "cmdGoToBinary", "cmdGoToHexadecimal" }) {
        const QPushButton *button = child<QPushButton>(name);
        QVERIFY2(!button->isEnabled(), name);
        // Return clicks no button that the user did not choose, so none is
        // a default button, not even once the window is shown.
        QVERIFY2(!button->autoDefault(), name);
        QVERIFY2(!button->isDefault(), name);
    }
    for (const char *name : { "txtGoToDecimal", "txtGoToBinary", "txtGoToHexadecimal" })
        QVERIFY2(field(name)->text().isEmpty(), name);

    // The form gives its own sizes, the minimum height of the range box
    // above its maximum; the window raises them after the form is set up,
    // only where the contents need more.
    QDialog bare;
    Ui::Table form;
    form.setupUi(&bare);
    for (const char *name : { "label_3", "label_4", "label_5", "cmdGoToDecimal", "cmdGoToBinary",
                              "cmdGoToHexadecimal" }) {
        const QWidget *given = bare.findChild<QWidget *>(name);
        const int formWidth = qobject_cast<const QLabel *>(given) ? 92 : 100;
        QCOMPARE(given->minimumSize(), QSize(formWidth, 0));
        // A label's size hint grows with its minimum width, so a label is
        // checked against its text: where the text fits the form's width,
        // the form's width stays.
        const QWidget *widget = child<QWidget>(name);
        if (const auto *label = qobject_cast<const QLabel *>(widget)) {
            QVERIFY(label->minimumWidth() >= formWidth);
            if (label->fontMetrics().horizontalAdvance(label->text()) < formWidth)
                QCOMPARE(label->minimumWidth(), formWidth);
            QCOMPARE(label->minimumHeight(), 0);
        } else {
            QCOMPARE(widget->minimumSize(), QSize(qMax(formWidth, widget->sizeHint().width()), 0));
        }
    }
    QCOMPARE(bare.findChild<QGroupBox *>("groupBox")->minimumSize(), QSize(0, 125));
    QCOMPARE(bare.findChild<QGroupBox *>("groupBox")->maximumSize(), QSize(QWIDGETSIZE_MAX, 100));
    // The box's height is fixed at the larger of the form's and what its
    // contents need: a maximum below the minimum would have the layout plan
    // less room than the box takes, and lay the list headings over it.
    const QGroupBox *groupBox = child<QGroupBox>("groupBox");
    const int need = qMax(125, groupBox->minimumSizeHint().height());
    QCOMPARE(groupBox->minimumSize(), QSize(0, need));
    QCOMPARE(groupBox->maximumSize(), QSize(QWIDGETSIZE_MAX, need));
    // The needs are those of the widgets as they are shown, polished by the
    // style, already when the table is built: it opens at its size, instead
    // of growing once shown.
    const Table unshown;
    QCOMPARE(unshown.findChild<QGroupBox *>("groupBox")->minimumSize(), groupBox->minimumSize());

    for (const char *name : { "label", "label_2" })
        QCOMPARE(child<QLabel>(name)->minimumSize(), QSize(55, 0));
    QCOMPARE(spin("spnA")->value(), 0);
    QCOMPARE(spin("spnB")->value(), 15);
    for (const char *name : { "spnA", "spnB" }) {
        const QSpinBox *box = spin(name);
        QCOMPARE(box->minimum(), 0);
        QCOMPARE(box->maximum(), 20000000);
        QCOMPARE(box->displayIntegerBase(), 10);
        QVERIFY(box->keyboardTracking());
        QCOMPARE(box->font().pointSize(), 12);
        QVERIFY(!box->font().bold());
    }

    for (const char *name : { "lblDec", "lblBin", "lblHex" }) {
        const QSize formMinimum(qstrcmp(name, "lblBin") == 0 ? 175 : 115, 20);
        const QLabel *given = bare.findChild<QLabel *>(name);
        QCOMPARE(given->minimumSize(), formMinimum);
        QVERIFY(given->wordWrap());
        // Each heading is one word: the window keeps room for its line,
        // where the form's minimum is smaller, and lays it out by that line
        // rather than by height for width.
        const QLabel *label = child<QLabel>(name);
        QCOMPARE(label->minimumSize(), formMinimum.expandedTo(labelNeed(label)));
        QVERIFY(!label->sizePolicy().hasHeightForWidth());
        QCOMPARE(label->font().pointSize(), 12);
        QCOMPARE(label->font().weight(), int(QFont::Bold));
        QCOMPARE(label->alignment(), Qt::AlignHCenter | Qt::AlignTop);
        QVERIFY(label->wordWrap());
    }
    for (const char *name : { "lstDec", "lstBin", "lstHex" }) {
        const QListWidget *widget = list(name);
        QCOMPARE(widget->font().pointSize(), 10);
        QVERIFY(!widget->font().bold());
        QVERIFY(!widget->alternatingRowColors());
        QCOMPARE(widget->resizeMode(), QListView::Fixed);
        QCOMPARE(widget->layoutMode(), QListView::SinglePass);
        QVERIFY(!widget->uniformItemSizes());
        QCOMPARE(widget->selectionMode(), QAbstractItemView::SingleSelection);
    }
    for (const char *name : { "line_4", "line_2", "line", "line_3", "line_5" }) {
        const QFrame *line = child<QFrame>(name);
        QCOMPARE(line->frameShape(), qstrcmp(name, "line_5") == 0 ? QFrame::HLine : QFrame::VLine);
        QCOMPARE(line->frameShadow(), QFrame::Sunken);
    }
}

void tst_Table::texts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::newRow("window title") << "" << "Table";
    QTest::newRow("check box") << "chkDynamicSearch" << "Search dynamically";
    QTest::newRow("decimal go-to label") << "label_3" << "Go to decimal:";
    QTest::newRow("decimal go-to button") << "cmdGoToDecimal" << "Go to decimal";
    QTest::newRow("binary go-to label") << "label_4" << "Go to binary:";
    QTest::newRow("binary go-to button") << "cmdGoToBinary" << "Go to binary";
    QTest::newRow("hexadecimal go-to label") << "label_5" << "Go to hexadecimal:";
    QTest::newRow("hexadecimal go-to button") << "cmdGoToHexadecimal" << "Go to hexadecimal";
    QTest::newRow("group box title") << "groupBox" << "Show table in this range";
    QTest::newRow("lower bound") << "label" << "Show from:";
    QTest::newRow("upper bound") << "label_2" << "Show to:";
    QTest::newRow("decimal list") << "lblDec" << "Decimal:";
    QTest::newRow("binary list") << "lblBin" << "Binary:";
    QTest::newRow("hexadecimal list, as misspelt") << "lblHex" << "Haxadecimal:";
}

void tst_Table::texts()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    const QWidget *widget = name.isEmpty() ? table : child<QWidget>(name);
    QString shown;
    if (name.isEmpty())
        shown = widget->windowTitle();
    else if (const auto *box = qobject_cast<const QGroupBox *>(widget))
        shown = box->title();
    else
        shown = widget->property("text").toString();
    QCOMPARE(shown, text);
}

void tst_Table::layoutMargins()
{
    // Two nested layouts have 175 pixels on the left and right and, being
    // nested, none at the top and bottom.
    for (const char *name : { "verticalLayout_9", "verticalLayout_3" })
        QCOMPARE(table->findChild<QLayout *>(name)->contentsMargins(), QMargins(175, 0, 175, 0));
    for (const char *name : { "verticalLayout_3", "verticalLayout_7" })
        QCOMPARE(table->findChild<QLayout *>(name)->spacing(), 6);

    // The window's and the group box's layouts keep the style's defaults,
    // the same as a layout set on a plain dialog and a group box on it.
    QDialog dialog;
    QGroupBox box(&dialog);
    const QVBoxLayout dialogLayout(&dialog);
    const QVBoxLayout boxLayout(&box);
    const QLayout *top = table->findChild<QLayout *>("verticalLayout_11");
    QCOMPARE(top->contentsMargins(), dialogLayout.contentsMargins());
    QCOMPARE(top->spacing(), dialogLayout.spacing());
    const QLayout *inBox = table->findChild<QLayout *>("verticalLayout_2");
    QCOMPARE(inBox->contentsMargins(), boxLayout.contentsMargins());
    QCOMPARE(inBox->spacing(), boxLayout.spacing());

    // Every other nested layout has no margins.
    for (const QLayout *layout : table->findChildren<QLayout *>()) {
        const QString name = layout->objectName();
        if (name != "verticalLayout_11" && name != "verticalLayout_2" && name != "verticalLayout_9"
            && name != "verticalLayout_3")
            QCOMPARE(layout->contentsMargins(), QMargins());
    }
}

void tst_Table::formKeepsGivenObjectName()
{
    QDialog named;
    named.setObjectName("numbers");
    Ui::Table form;
    form.setupUi(&named);
    QCOMPARE(named.objectName(), QStringLiteral("numbers"));
    QCOMPARE(named.windowTitle(), QStringLiteral("Table"));
}

void tst_Table::focusChain()
{
    // No tab order is set, so Tab follows the order of creation and wraps.
    const QStringList expected = { "chkDynamicSearch", "txtGoToDecimal", "cmdGoToDecimal", "txtGoToBinary",
                                   "cmdGoToBinary", "txtGoToHexadecimal", "cmdGoToHexadecimal", "spnA",
                                   "spnB", "lstDec", "lstBin", "lstHex", "chkDynamicSearch" };
    // Disabled buttons take no focus; in this mode they are enabled.
    QTest::keyClick(child<QCheckBox>("chkDynamicSearch"), Qt::Key_Space);
    table->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(table));
    child<QWidget>(expected.first())->setFocus();
    QCOMPARE(QApplication::focusWidget()->objectName(), expected.first());
    for (int i = 1; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // A spin box's focus goes to its inner line edit.
        QWidget *focused = QApplication::focusWidget();
        if (qobject_cast<QSpinBox *>(focused->parentWidget()))
            focused = focused->parentWidget();
        QCOMPARE(focused->objectName(), expected.at(i));
    }
}

void tst_Table::wholeTexts_data()
{
    addFontSizeRows();
}

// A table built in the desktop's font shows every text whole, at its first
// size and made as small as it goes, and grows beyond its first size only as
// far as its contents need.
void tst_Table::wholeTexts()
{
    // A window takes the application's font and style sheet when it is
    // built.
    const DesktopLook look;
    look.setRowLook();
    QVERIFY(reopen());

    verifyFirstShown(table, QSize(753, 616));
}

void tst_Table::goToFieldsShowLongestNumber_data()
{
    addNumberFieldRows(goToFields);
}

// The go-to fields give up room to the labels and buttons, but each still
// shows the longest number it keeps room for from its first digit, in its
// widest digits, even with the window made as small as it goes.
void tst_Table::goToFieldsShowLongestNumber()
{
    QFETCH(int, pointSize);
    QFETCH(int, field);

    const DesktopLook look;
    look.setPointSize(pointSize);
    QVERIFY(reopen());

    verifyShowsLongestNumber(table, goToFields[field], "first size");
    shrinkToMinimum(table);
    verifyShowsLongestNumber(table, goToFields[field], "smallest size");
}

void tst_Table::sizesFollowDesktop_data()
{
    addDesktopChangeRows();
}

// The desktop's font or style changes while a table built at 9 pt is open:
// every text and go-to number reads whole again without reopening the
// table, and once the change is undone the form's 92 and 100 px are the
// floor again where the texts fit them, not the widths raised for the
// change.
void tst_Table::sizesFollowDesktop()
{
    const DesktopLook original;
    original.setPointSize(9);
    QVERIFY(reopen());
    verifyFollowsDesktopChange(table, [this] {
        for (const NumberField &goTo : goToFields)
            verifyShowsLongestNumber(table, goTo, "size after the change");
    });
}

// With the desktop's scaling on, the table is laid out as at 100 % and
// drawn larger: its device pixel ratio is the desktop's dpi over 96, and it
// opens at the size it has at 96 dpi, unless that does not fit its screen.
void tst_Table::followsDesktopScaling()
{
    const int dpi = qEnvironmentVariableIntValue("QT_FONT_DPI");
    if (dpi == 0)
        QSKIP("QT_FONT_DPI sets the desktop's dpi");
    QCOMPARE(table->devicePixelRatioF(), dpi / 96.0);
    QCOMPARE(table->logicalDpiY(), 96);
    verifyOpensInside(table, QSize(753, 616));
}

void tst_Table::initialListing()
{
    verifyListing(0, 15);
    QCOMPARE(list("lstDec")->item(10)->text(), QStringLiteral("10"));
    QCOMPARE(list("lstBin")->item(10)->text(), QStringLiteral("1010\n"));
    QCOMPARE(list("lstHex")->item(10)->text(), QStringLiteral("A\n"));
    verifyCurrentRow(-1);
    // The line feed makes binary and hexadecimal rows taller than decimal ones.
    QVERIFY(list("lstBin")->visualItemRect(list("lstBin")->item(0)).height()
            > list("lstDec")->visualItemRect(list("lstDec")->item(0)).height());
    for (const char *name : { "lstDec", "lstBin", "lstHex" })
        QVERIFY2(list(name)->updatesEnabled(), name);
}

void tst_Table::listing_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::newRow("from above to lists nothing") << 20 << 15;
    QTest::newRow("equal bounds list one row") << 7 << 7;
    QTest::newRow("a middle stretch") << 250 << 260;
    // From 524288 on a binary value no longer fits; the true digits show.
    QTest::newRow("across 524287, twenty binary digits") << 524285 << 524290;
    QTest::newRow("the top of the range") << 19999995 << 20000000;
}

void tst_Table::listing()
{
    QFETCH(int, from);
    QFETCH(int, to);
    // The lower bound moves first, so no long listing happens on the way.
    spin("spnA")->setValue(from);
    spin("spnB")->setValue(to);
    verifyListing(from, to);
    verifyCurrentRow(-1);
}

void tst_Table::relistingClearsCurrentRow()
{
    list("lstDec")->setCurrentRow(3);
    verifyCurrentRow(3);

    const RowSignals rowSignals(table);
    QStringList cleared;
    const QObject watcher; // ends the connections with the test
    for (const char *name : { "lstDec", "lstBin", "lstHex" }) {
        connect(list(name)->model(), &QAbstractItemModel::modelAboutToBeReset, &watcher,
                [&cleared, name] { cleared.append(name); });
    }
    spin("spnB")->setValue(9);
    verifyListing(0, 9);
    verifyCurrentRow(-1);
    QCOMPARE(cleared, QStringList({ "lstBin", "lstDec", "lstHex" }));
    // Clearing lstBin sends -1 through the linked slots: each list loses its
    // current row once, and the later clears and the fill send nothing.
    QCOMPARE(rowSignals.seen(), QStringList({ "lstDec -1", "lstBin -1", "lstHex -1" }));
}

void tst_Table::spinBoxKeys()
{
    // Keyboard tracking: each keystroke in a spin box lists the table.
    QSpinBox *to = spin("spnB");
    QSignalSpy changes(to, QOverload<int>::of(&QSpinBox::valueChanged));
    to->selectAll();
    QTest::keyClicks(to, "2");
    verifyListing(0, 2);
    QTest::keyClicks(to, "0");
    verifyListing(0, 20);
    QCOMPARE(changes.count(), 2);

    QTest::keyClick(spin("spnA"), Qt::Key_Up);
    verifyListing(1, 20);
    QTest::keyClick(spin("spnA"), Qt::Key_Down);
    verifyListing(0, 20);
    verifyCurrentRow(-1);
}

void tst_Table::busyCursor_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    QTest::addColumn<bool>("busy");
    QTest::newRow("listing 15 rows") << 15 << 14 << false;
    QTest::newRow("listing 20001 rows") << 15 << 20000 << true;
    QTest::newRow("clearing 20001 rows") << 20000 << -1 << true;
    QTest::newRow("freeing 20001 rows with the window") << 20000 << -2 << true;
}

void tst_Table::busyCursor()
{
    QFETCH(int, before);
    QFETCH(int, after);
    QFETCH(bool, busy);
    spin("spnB")->setValue(before);

    // What the cursor is while rows are cleared and filled.
    QList<bool> waiting;
    const QAbstractItemModel *model = list("lstHex")->model();
    auto look = [&waiting, model] {
        if (model->rowCount() == 0)
            return; // clearing nothing, as the list's own destructor does
        const QCursor *cursor = QApplication::overrideCursor();
        waiting.append(cursor && cursor->shape() == Qt::WaitCursor);
    };
    const QObject watcher; // ends the connections with the test
    connect(model, &QAbstractItemModel::modelAboutToBeReset, &watcher, look);
    connect(model, &QAbstractItemModel::rowsInserted, &watcher, look);

    if (after == -2) {
        // The lists go with the window; freeing them is as slow as clearing.
        delete table;
        table = nullptr;
    } else if (after == -1) {
        spin("spnA")->setValue(before + 1); // lists nothing
    } else {
        spin("spnB")->setValue(after);
    }

    QVERIFY(!waiting.isEmpty());
    QCOMPARE(waiting.count(busy), waiting.size());
    QVERIFY(!QApplication::overrideCursor());
}

void tst_Table::linkedRows_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("how");
    for (const char *name : { "lstDec", "lstBin", "lstHex" }) {
        QTest::addRow("click row 7 of %s", name) << name << "click";
        QTest::addRow("key Down to row 7 of %s", name) << name << "key";
        QTest::addRow("setCurrentRow 7 of %s", name) << name << "program";
    }
}

void tst_Table::linkedRows()
{
    QFETCH(QString, name);
    QFETCH(QString, how);

    QListWidget *source = list(name.toLatin1());
    // Start elsewhere, so the move to 7 also clears an earlier selection.
    source->setCurrentRow(6);
    verifyCurrentRow(6);

    const RowSignals rowSignals(table);
    if (how == "click") {
        QListWidgetItem *item = source->item(7);
        source->scrollToItem(item);
        QTest::mouseClick(source->viewport(), Qt::LeftButton, Qt::NoModifier, source->visualItemRect(item).center());
    } else if (how == "key") {
        QTest::keyClick(source, Qt::Key_Down);
    } else {
        source->setCurrentRow(7);
    }
    verifyCurrentRow(7);
    // Each list changed once, so each row slot ran once.
    QCOMPARE(rowSignals.seen(), QStringList({ "lstDec 7", "lstBin 7", "lstHex 7" }));
}

void tst_Table::dynamicGoTo_data()
{
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("paste");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("value");

    QTest::newRow("2a5 drops the letter") << "txtGoToDecimal" << "2a5" << true << "25" << 25;
    QTest::newRow("typed 123 lists 123") << "txtGoToDecimal" << "123" << false << "123" << 123;
    QTest::newRow("largest int clamps to 20000000")
        << "txtGoToDecimal" << "2147483647" << true << "2147483647" << 20000000;
    QTest::newRow("2147483648 does not fit, lists 0") << "txtGoToDecimal" << "2147483648" << true << "2147483648" << 0;
    QTest::newRow("y diaeresis stays, the text lists 0")
        << "txtGoToDecimal" << QString("5") + yDiaeresis << false << QString("5") + yDiaeresis << 0;
    QTest::newRow("ideographic space is skipped")
        << "txtGoToDecimal" << QString("12") + ideographicSpace << false << QString("12") + ideographicSpace << 12;
    QTest::newRow("negative decimal clamps to 0")
        << "txtGoToDecimal" << QString(minusSign) + "5" << false << QString(minusSign) + "5" << 0;

    QTest::newRow("binary 2 vanishes") << "txtGoToBinary" << "1021" << false << "101" << 5;
    QTest::newRow("ten ones list 1023") << "txtGoToBinary" << "1111111111" << true << "1111111111" << 1023;
    // The digits are read as binary, so every binary text that the list
    // shows goes to its row, not only the ten digits an int holds in decimal.
    QTest::newRow("10000000000 lists 1024") << "txtGoToBinary" << "10000000000" << true << "10000000000" << 1024;
    QTest::newRow("twelve ones typed list 4095") << "txtGoToBinary" << QString(12, '1') << false << QString(12, '1')
                                                 << 4095;
    QTest::newRow("524288, past a binary value's nineteen digits")
        << "txtGoToBinary" << "10000000000000000000" << true << "10000000000000000000" << 524288;
    QTest::newRow("20000000, the last number") << "txtGoToBinary" << "1001100010010110100000000" << true
                                               << "1001100010010110100000000" << 20000000;
    QTest::newRow("31 ones clamp to 20000000") << "txtGoToBinary" << QString(31, '1') << true << QString(31, '1')
                                               << 20000000;
    QTest::newRow("32 ones do not fit, list 0") << "txtGoToBinary" << QString(32, '1') << true << QString(32, '1') << 0;
    QTest::newRow("forty leading zeros before a 1 list 1")
        << "txtGoToBinary" << QString(40, '0') + "1" << true << QString(40, '0') + "1" << 1;
    QTest::newRow("euro after a digit lists 0")
        << "txtGoToBinary" << QString("1") + euroSign << false << QString("1") + euroSign << 0;
    QTest::newRow("ideographic spaces at either end are skipped")
        << "txtGoToBinary" << QString(ideographicSpace) + "101" + ideographicSpace << false
        << QString(ideographicSpace) + "101" + ideographicSpace << 5;
    QTest::newRow("0b1101 keeps 01101") << "txtGoToBinary" << "0b1101" << true << "01101" << 13;
    QTest::newRow("negative binary lists 0, not 5")
        << "txtGoToBinary" << QString(minusSign) + "101" << true << QString(minusSign) + "101" << 0;

    QTest::newRow("0x1f becomes 01F") << "txtGoToHexadecimal" << "0x1f" << true << "01F" << 31;
    QTest::newRow("g leaves the field empty, lists 0") << "txtGoToHexadecimal" << "g" << false << "" << 0;
    QTest::newRow("7FFFFFFF clamps to 20000000")
        << "txtGoToHexadecimal" << "7fffffff" << true << "7FFFFFFF" << 20000000;
    QTest::newRow("80000000 clamps to 20000000")
        << "txtGoToHexadecimal" << "80000000" << true << "80000000" << 20000000;
    QTest::newRow("leading zeros beyond 256 characters")
        << "txtGoToHexadecimal" << QString(300, '0') + "ff" << true << QString(300, '0') + "FF" << 255;
    QTest::newRow("euro is no digit, lists 0, not 4096")
        << "txtGoToHexadecimal" << QString("1") + euroSign << true << QString("1") + euroSign << 0;
    // The micro sign's upper case (U+039C) lies beyond the filter's reach.
    QTest::newRow("micro sign becomes capital mu, lists 0")
        << "txtGoToHexadecimal" << QString("a") + microSign << false << QString("A") + QChar(0x039c) << 0;
}

void tst_Table::dynamicGoTo()
{
    QFETCH(QString, fieldName);
    QFETCH(QString, input);
    QFETCH(bool, paste);
    QFETCH(QString, shown);
    QFETCH(int, value);

    // Whatever the other two go-to fields held is emptied.
    const QStringList names = { "txtGoToDecimal", "txtGoToBinary", "txtGoToHexadecimal" };
    for (const QString &name : names)
        field(name)->setText("1");
    QLineEdit *target = field(fieldName);
    target->clear();

    if (paste) {
        QGuiApplication::clipboard()->setText(input);
        target->paste();
    } else {
        type(target, input);
    }

    QCOMPARE(target->text(), shown);
    QCOMPARE(target->cursorPosition(), shown.size());
    for (const QString &name : names) {
        if (name != fieldName)
            QVERIFY2(field(name)->text().isEmpty(), qPrintable(name));
    }
    QCOMPARE(spin("spnA")->value(), value);
    QCOMPARE(spin("spnB")->value(), value);
    verifyListing(value, value);
    verifyCurrentRow(0);
}

void tst_Table::typingHexadecimalKeyByKey()
{
    QLineEdit *hex = field("txtGoToHexadecimal");
    QTest::keyClicks(hex, "f");
    QCOMPARE(hex->text(), QStringLiteral("F"));
    verifyListing(15, 15);
    QTest::keyClicks(hex, "f");
    QCOMPARE(hex->text(), QStringLiteral("FF"));
    verifyListing(255, 255);
    verifyCurrentRow(0);
}

void tst_Table::emptyingGoesToZero_data()
{
    QTest::addColumn<QString>("fieldName");
    QTest::newRow("decimal") << "txtGoToDecimal";
    QTest::newRow("binary") << "txtGoToBinary";
    QTest::newRow("hexadecimal") << "txtGoToHexadecimal";
}

void tst_Table::emptyingGoesToZero()
{
    QFETCH(QString, fieldName);
    QLineEdit *target = field(fieldName);
    QTest::keyClicks(target, "1");
    verifyListing(1, 1);
    QTest::keyClick(target, Qt::Key_Backspace);
    QVERIFY(target->text().isEmpty());
    verifyListing(0, 0);
    verifyCurrentRow(0);
}

void tst_Table::goToListedNumberKeepsListing()
{
    QGuiApplication::clipboard()->setText("25");
    field("txtGoToDecimal")->paste();
    verifyListing(25, 25);
    list("lstBin")->setCurrentRow(-1);
    verifyCurrentRow(-1);

    // 11001 is 25 again, which the table already lists alone: the row
    // becomes current, and nothing is listed anew.
    QSignalSpy resets(list("lstDec")->model(), &QAbstractItemModel::modelReset);
    QGuiApplication::clipboard()->setText("11001");
    field("txtGoToBinary")->paste();
    QCOMPARE(resets.count(), 0);
    verifyListing(25, 25);
    verifyCurrentRow(0);
}

void tst_Table::goToSelectsItsRowEverywhere_data()
{
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("deselected");
    QTest::addColumn<QString>("how");
    // Each text is 32. The list deselected is the go-to's own or another.
    const struct
    {
        const char *field;
        const char *keys;
        const char *own;
        const char *other;
    } goTos[] = { { "txtGoToDecimal", "32", "lstDec", "lstHex" },
                  { "txtGoToBinary", "100000", "lstBin", "lstDec" },
                  { "txtGoToHexadecimal", "20", "lstHex", "lstBin" } };
    for (const auto &goTo : goTos) {
        for (const char *deselected : { goTo.own, goTo.other }) {
            const char *whose = deselected == goTo.own ? "its own" : "another";
            for (const char *how : { "Return", "button", "typing" }) {
                QTest::addRow("%s in %s, %s, %s list deselected", goTo.keys, goTo.field, how, whose)
                    << goTo.field << goTo.keys << deselected << how;
            }
        }
    }
}

// The go-to runs again for the number that is listed alone already, after
// the user took the row out of one list's selection with Ctrl+Space: nothing
// is listed anew, and no list's current row changes, yet the row ends up
// selected in all three lists.
void tst_Table::goToSelectsItsRowEverywhere()
{
    QFETCH(QString, fieldName);
    QFETCH(QString, keys);
    QFETCH(QString, deselected);
    QFETCH(QString, how);

    const bool byButton = how == "button";
    setDynamicSearch(!byButton);
    QLineEdit *target = field(fieldName);
    const QString buttonName = QString(fieldName).replace("txt", "cmd");
    QTest::keyClicks(target, keys);
    if (byButton)
        QTest::mouseClick(child<QPushButton>(buttonName), Qt::LeftButton);
    verifyListing(32, 32);
    verifyCurrentRow(0);

    QListWidget *cleared = list(deselected.toLatin1());
    focus(cleared);
    QTest::keyClick(cleared, Qt::Key_Space, Qt::ControlModifier);
    QCOMPARE(cleared->currentRow(), 0);
    QVERIFY(cleared->selectedItems().isEmpty());

    const Listings listings(list("lstDec"));
    if (how == "Return")
        press(target, Qt::Key_Return);
    else if (byButton)
        QTest::mouseClick(child<QPushButton>(buttonName), Qt::LeftButton);
    else
        QTest::keyClicks(target, "x"); // the filter drops it, the number stays

    QCOMPARE(target->text(), keys);
    QCOMPARE(listings.seen, QStringList());
    verifyListing(32, 32);
    verifyCurrentRow(0);
}

void tst_Table::goToListsOnlyItsResult_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    // Moving the bounds one after the other would list value..to or
    // from..value in between: here up to 30,000 rows, and from the full
    // range all 20,000,001.
    QTest::newRow("0..30000 down to 5") << 0 << 30000 << "txtGoToDecimal" << "5" << 5;
    QTest::newRow("5 up to 25000") << 5 << 5 << "txtGoToDecimal" << "25000" << 25000;
    QTest::newRow("5 below the lower bound of 30000") << 30000 << 30000 << "txtGoToDecimal" << "5" << 5;
    QTest::newRow("into the middle of 10..20") << 10 << 20 << "txtGoToBinary" << "1111" << 15;
    QTest::newRow("from an empty range 20..15") << 20 << 15 << "txtGoToHexadecimal" << "ff" << 255;
    // Near the top, so that a listing in between would stay short here too.
    QTest::newRow("clamped above the range")
        << 19999000 << 19999100 << "txtGoToDecimal" << "2147483647" << 20000000;
}

void tst_Table::goToListsOnlyItsResult()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, fieldName);
    QFETCH(QString, text);
    QFETCH(int, value);
    // Set up without long listings on the way: the bound that would make
    // the range longer moves last.
    if (from > spin("spnB")->value()) {
        spin("spnA")->setValue(from);
        spin("spnB")->setValue(to);
    } else {
        spin("spnB")->setValue(to);
        spin("spnA")->setValue(from);
    }

    // One edit, pasted, so that the dynamic go-to runs once.
    const Listings listings(list("lstDec"));
    QGuiApplication::clipboard()->setText(text);
    field(fieldName)->paste();
    QCOMPARE(listings.seen, QStringList({ QString("%1..%1").arg(value) }));
    QCOMPARE(spin("spnA")->value(), value);
    QCOMPARE(spin("spnB")->value(), value);
    verifyListing(value, value);
    verifyCurrentRow(0);
}

void tst_Table::goToByButton_data()
{
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<QString>("buttonName");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("value");
    QTest::newRow("decimal 2a5") << "txtGoToDecimal" << "cmdGoToDecimal" << "2a5" << "25" << 25;
    QTest::newRow("binary 0b1101") << "txtGoToBinary" << "cmdGoToBinary" << "0b1101" << "01101" << 13;
    QTest::newRow("hexadecimal 0x1f") << "txtGoToHexadecimal" << "cmdGoToHexadecimal" << "0x1f" << "01F" << 31;
}

void tst_Table::goToByButton()
{
    QFETCH(QString, fieldName);
    QFETCH(QString, buttonName);
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    QFETCH(int, value);

    QTest::keyClick(child<QCheckBox>("chkDynamicSearch"), Qt::Key_Space);
    QVERIFY(!child<QCheckBox>("chkDynamicSearch")->isChecked());
    for (const char *name : { "cmdGoToDecimal", "cmdGoToBinary", "cmdGoToHexadecimal" })
        QVERIFY2(child<QPushButton>(name)->isEnabled(), name);

    const QStringList names = { "txtGoToDecimal", "txtGoToBinary", "txtGoToHexadecimal" };
    for (const QString &name : names)
        field(name)->setText("1");
    QLineEdit *target = field(fieldName);
    target->clear();

    // Editing only cleans the field and empties the other two.
    QSignalSpy resets(list("lstDec")->model(), &QAbstractItemModel::modelReset);
    QTest::keyClicks(target, keys);
    QCOMPARE(target->text(), shown);
    for (const QString &name : names) {
        if (name != fieldName)
            QVERIFY2(field(name)->text().isEmpty(), qPrintable(name));
    }
    QCOMPARE(resets.count(), 0);
    verifyListing(0, 15);

    // The button goes there, and each list's row becomes current once.
    const RowSignals rowSignals(table);
    QTest::mouseClick(child<QPushButton>(buttonName), Qt::LeftButton);
    QCOMPARE(spin("spnA")->value(), value);
    QCOMPARE(spin("spnB")->value(), value);
    verifyListing(value, value);
    verifyCurrentRow(0);
    QCOMPARE(rowSignals.seen(), QStringList({ "lstDec 0", "lstBin 0", "lstHex 0" }));
}

void tst_Table::recheckingDisablesButtonsOnly()
{
    QCheckBox *check = child<QCheckBox>("chkDynamicSearch");
    QTest::keyClick(check, Qt::Key_Space);
    QTest::keyClicks(field("txtGoToDecimal"), "9");

    QSignalSpy resets(list("lstDec")->model(), &QAbstractItemModel::modelReset);
    QTest::keyClick(check, Qt::Key_Space);
    QVERIFY(check->isChecked());
    for (const char *name : { "cmdGoToDecimal", "cmdGoToBinary", "cmdGoToHexadecimal" })
        QVERIFY2(!child<QPushButton>(name)->isEnabled(), name);
    // Toggling runs no go-to: the typed 9 waits for the next edit.
    QCOMPARE(resets.count(), 0);
    verifyListing(0, 15);
    QCOMPARE(field("txtGoToDecimal")->text(), QStringLiteral("9"));
}

void tst_Table::returnInGoTo_data()
{
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("dynamic");
    QTest::addColumn<bool>("onButton");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<int>("value");
    const struct
    {
        const char *field;
        const char *keys;
        int value;
    } goTos[] = { { "txtGoToDecimal", "255", 255 }, { "txtGoToBinary", "101", 5 }, { "txtGoToHexadecimal", "ff", 255 } };
    for (const auto &goTo : goTos) {
        for (const Qt::Key key : { Qt::Key_Return, Qt::Key_Enter }) {
            const char *keyName = key == Qt::Key_Return ? "Return" : "keypad Enter";
            QTest::addRow("%s in %s, by button, %s", goTo.keys, goTo.field, keyName)
                << goTo.field << goTo.keys << false << false << key << goTo.value;
            QTest::addRow("%s in %s, dynamic, %s", goTo.keys, goTo.field, keyName)
                << goTo.field << goTo.keys << true << false << key << goTo.value;
            // Tabbed on to the field's button, the key clicks that button.
            QTest::addRow("%s in %s, %s on its button", goTo.keys, goTo.field, keyName)
                << goTo.field << goTo.keys << false << true << key << goTo.value;
        }
    }
}

void tst_Table::returnInGoTo()
{
    QFETCH(QString, fieldName);
    QFETCH(QString, keys);
    QFETCH(bool, dynamic);
    QFETCH(bool, onButton);
    QFETCH(Qt::Key, key);
    QFETCH(int, value);

    setDynamicSearch(dynamic);
    QLineEdit *target = field(fieldName);
    QTest::keyClicks(target, keys);
    // Searching dynamically, the number is listed alone already; the row
    // is taken away again, so that Return has something to show.
    if (dynamic) {
        verifyListing(value, value);
        list("lstDec")->setCurrentRow(-1);
    } else {
        verifyListing(0, 15);
    }
    verifyCurrentRow(-1);

    const QString buttonName = QString(fieldName).replace("txt", "cmd");
    const ButtonClicks clicks(table);
    const Listings listings(list("lstDec"));
    press(onButton ? child<QWidget>(buttonName) : target, key);

    // The field's own go-to ran: the number alone, its row current; listed
    // now by button, and not again when it was listed already.
    QCOMPARE(listings.seen, dynamic ? QStringList() : QStringList({ QString("%1..%1").arg(value) }));
    QCOMPARE(spin("spnA")->value(), value);
    QCOMPARE(spin("spnB")->value(), value);
    verifyListing(value, value);
    verifyCurrentRow(0);
    // In a field no button was clicked, not even the one that used to be
    // the dialog's default, which went to the emptied decimal field's 0.
    QCOMPARE(clicks.seen, onButton ? QStringList({ buttonName }) : QStringList());
    QCOMPARE(target->text(), keys.toUpper());
    QVERIFY(table->isVisible());
}

void tst_Table::returnInSpinBox_data()
{
    QTest::addColumn<QString>("spinName");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("dynamic");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("listed");

    // Without a change the spin box would report its value again, and
    // the table would be listed anew and lose row 7.
    QTest::newRow("Return in Show to unchanged keeps row 7")
        << "spnB" << "" << true << Qt::Key_Return << 0 << 15 << 7 << QStringList();
    QTest::newRow("Enter in Show from unchanged keeps row 7, by button")
        << "spnA" << "" << false << Qt::Key_Enter << 0 << 15 << 7 << QStringList();
    // An emptied spin box shows its value again, which did not change.
    QTest::newRow("Return in emptied Show to restores 15 and keeps row 7")
        << "spnB" << "\b" << false << Qt::Key_Return << 0 << 15 << 7 << QStringList();
    // Each keystroke lists, as always; Return adds nothing and, by button,
    // no longer clicks "Go to decimal", which set the range to 0..0.
    QTest::newRow("40 then Return in Show to, by button")
        << "spnB" << "40" << false << Qt::Key_Return << 0 << 40 << -1 << QStringList({ "0..4", "0..40" });
    QTest::newRow("40 then Enter in Show to, dynamic")
        << "spnB" << "40" << true << Qt::Key_Enter << 0 << 40 << -1 << QStringList({ "0..4", "0..40" });
    QTest::newRow("3 then Return in Show from, by button")
        << "spnA" << "3" << false << Qt::Key_Return << 3 << 15 << -1 << QStringList({ "3..15" });
}

void tst_Table::returnInSpinBox()
{
    QFETCH(QString, spinName);
    QFETCH(QString, keys);
    QFETCH(bool, dynamic);
    QFETCH(Qt::Key, key);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, row);
    QFETCH(QStringList, listed);

    setDynamicSearch(dynamic);
    list("lstHex")->setCurrentRow(7);
    verifyCurrentRow(7);

    QSpinBox *box = spin(spinName.toLatin1());
    const ButtonClicks clicks(table);
    const Listings listings(list("lstDec"));
    // Select the spin box's text and type over it, as a person would.
    focus(box);
    box->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), keys);
    QSignalSpy finished(box, &QAbstractSpinBox::editingFinished);
    press(box, key);

    // The key ends the edit once, as it does in any spin box.
    QCOMPARE(finished.count(), 1);
    QCOMPARE(listings.seen, listed);
    QCOMPARE(spin("spnA")->value(), from);
    QCOMPARE(spin("spnB")->value(), to);
    QCOMPARE(box->text(), QString::number(box->value()));
    verifyListing(from, to);
    verifyCurrentRow(row);
    QCOMPARE(clicks.seen, QStringList());
    QVERIFY(table->isVisible());
}

void tst_Table::spinBoxAfterReturn_data()
{
    QTest::addColumn<QString>("spinName");
    QTest::addColumn<bool>("undo");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("value");
    QTest::addColumn<QStringList>("listed");
    // Return starts a fresh undo history: Ctrl+Z does not bring 15 back.
    QTest::newRow("Ctrl+Z after 40 and Return keeps 40 in Show to")
        << "spnB" << true << "" << 40 << QStringList();
    QTest::newRow("Ctrl+Z after 4 and Return keeps 4 in Show from")
        << "spnA" << true << "" << 4 << QStringList();
    // Return selects the text, so the next number replaces it.
    QTest::newRow("7 after 40 and Return replaces it in Show to")
        << "spnB" << false << "7" << 7 << QStringList({ "0..7" });
    QTest::newRow("12 after 4 and Return replaces it in Show from")
        << "spnA" << false << "12" << 12 << QStringList({ "1..15", "12..15" });
}

void tst_Table::spinBoxAfterReturn()
{
    QFETCH(QString, spinName);
    QFETCH(bool, undo);
    QFETCH(QString, keys);
    QFETCH(int, value);
    QFETCH(QStringList, listed);

    QSpinBox *box = spin(spinName.toLatin1());
    focus(box);
    box->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), spinName == "spnA" ? "4" : "40");
    press(box, Qt::Key_Return);

    const Listings listings(list("lstDec"));
    if (undo)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), keys);

    QCOMPARE(box->value(), value);
    QCOMPARE(box->text(), QString::number(value));
    QCOMPARE(listings.seen, listed);
}

// A long listing takes about 800 bytes a row; once it is gone, by a go-to or
// with the table, the system monitor shows the program as small as before.
void tst_Table::memoryGoesBack()
{
#if !defined(__GLIBC__)
    QSKIP("Only glibc's heap is told to give freed memory back; other C libraries keep their own habits.");
#endif
    if (addressSanitizer)
        QSKIP("AddressSanitizer's allocator holds freed memory in quarantine, whatever the heap is told.");

    // The gap between memory held and memory given back is some 150 MB,
    // against a few MB of caches that the toolkit keeps.
    constexpr qint64 listingKiB = 100 * 1024;
    constexpr qint64 marginKiB = 30 * 1024;
    const qint64 before = residentKiB();
    QVERIFY(before > 0);
    const auto grown = [before] { return QByteArray::number((residentKiB() - before) / 1024) + " MB more than before"; };

    spin("spnB")->setValue(200000);
    // Else the listing took too little for the test to show anything.
    QVERIFY2(residentKiB() - before > listingKiB, grown());
    type(field("txtGoToDecimal"), "5");
    verifyListing(5, 5);
    QVERIFY2(residentKiB() - before < marginKiB, "after the go-to: " + grown());

    spin("spnA")->setValue(0);
    spin("spnB")->setValue(200000);
    QVERIFY2(residentKiB() - before > listingKiB, grown());
    delete table;
    table = nullptr;
    QVERIFY2(residentKiB() - before < marginKiB, "after the table is gone: " + grown());
}

QTEST_MAIN(tst_Table)
#include "tst_table.moc"
