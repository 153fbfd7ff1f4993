#include "table.h"
#include "ui_table.h"

#include "contentfit.h"
#include "conversion.h"
#include "numbertext.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QStringList>

#include <cstdlib> // defines __GLIBC__ on glibc
#if defined(__GLIBC__)
#include <malloc.h>
#endif

using NumberText::Base;

namespace {

Conversion conversion;

// Listings longer than this take long enough for the busy cursor to help.
constexpr int busyCursorRows = 10000;

// Shows the busy cursor while it lives, if asked to, and restores the
// previous cursor on every way out of the scope.
class BusyCursor
{
public:
    explicit BusyCursor(bool busy)
        : busy(busy)
    {
        if (busy)
            QApplication::setOverrideCursor(Qt::WaitCursor);
    }

    ~BusyCursor()
    {
        if (busy)
            QApplication::restoreOverrideCursor();
    }

    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;

private:
    const bool busy;
};

// Gives the memory that the heap holds free back to the system. glibc
// keeps freed memory for later allocations, and most of what a long listing
// freed lies among blocks still in use, below the top of the heap, where it
// cannot be returned on its own: without this, a closed table of the full
// range would leave the program holding gigabytes until it exits. Other C
// libraries are left to manage their heaps as they do.
void returnFreedMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

// Appends the rows in a single insertion: the view hears of them once
// instead of once per row, and neither repaints nor lays itself out before
// they are all in. The rows are the same as when added one at a time, and no
// row becomes current.
void appendRows(QListWidget *list, const QStringList &texts)
{
    list->setUpdatesEnabled(false);
    list->addItems(texts);
    list->setUpdatesEnabled(true);
}

// Empties the three lists. lstBin goes first: clearing it while a row is
// current sends -1 through the linked row slots to the other two lists.
void clearLists(Ui::Table *ui)
{
    ui->lstBin->clear();
    ui->lstDec->clear();
    ui->lstHex->clear();
}

// Narrows the range to the one value, each spin box clamping it into its
// range, and tells whether either bound moved. The spin boxes keep quiet
// meanwhile: each bound that moved would otherwise list the table through
// its value-changed slot, so a go-to would first list the range in between
// (value..upper or lower..value, up to all 20,000,001 numbers, for minutes
// and gigabytes) that nobody ever sees before it lists the value alone.
bool narrowRangeTo(Ui::Table *ui, int value)
{
    const int from = ui->spnA->value();
    const int to = ui->spnB->value();
    {
        const QSignalBlocker quietFrom(ui->spnA);
        const QSignalBlocker quietTo(ui->spnB);
        ui->spnA->setValue(value);
        ui->spnB->setValue(value);
    }
    return ui->spnA->value() != from || ui->spnB->value() != to;
}

// What Return and Enter (the keypad's too) do where the toolkit's own
// handling goes wrong for this window, which has no default button.
// - In a spin box, with keyboard tracking on, the toolkit reports the value
//   again on Return even when it did not change, which re-lists the whole
//   range and loses the current row. Here the spin box handles the key
//   itself with keyboard tracking off for that one key, so it reports only a
//   real change and keeps the rest of its habits: it emits editingFinished,
//   clears its undo history and selects its text for the next number.
// - On a focused button that is not a default button, the toolkit does
//   nothing. Here the key clicks the button that the user tabbed to, like
//   Space, and goes no further.
class ReturnKeyFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (forwarding || event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const int key = static_cast<const QKeyEvent *>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return QObject::eventFilter(watched, event);

        if (auto *spinBox = qobject_cast<QAbstractSpinBox *>(watched)) {
            // The key comes back through this filter on its way in, and
            // must then pass. What the spin box leaves of it travels on to
            // the dialog as usual, which has no default button to click.
            const QScopedValueRollback<bool> passing(forwarding, true);
            // Tracking comes back on every way out: left off, typing a
            // bound would no longer list the table.
            const auto restoreTracking = qScopeGuard(
                    [spinBox, tracking = spinBox->keyboardTracking()] { spinBox->setKeyboardTracking(tracking); });
            spinBox->setKeyboardTracking(false);
            QCoreApplication::sendEvent(spinBox, event);
            // Handled, so that it is not delivered a second time.
            event->accept();
            return true;
        }
        if (auto *button = qobject_cast<QAbstractButton *>(watched)) {
            button->click();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool forwarding = false;
};

// Fills the empty lists with the numbers from..to, nothing when from is
// above to. One list at a time, so only one list of texts is held at once.
void fillLists(Ui::Table *ui, int from, int to)
{
    if (from > to)
        return;
    const int rows = to - from + 1;

    QStringList texts;
    texts.reserve(rows);
    for (int n = from; n <= to; ++n)
        texts.append(QString::number(n));
    appendRows(ui->lstDec, texts);

    // Numbers above 524287 have no binary value that fits a long long; their
    // true binary digits are listed rather than the saturated
    // 9223372036854775807. Binary and hexadecimal rows end in a line feed,
    // which makes them two lines high.
    texts.clear();
    texts.reserve(rows);
    for (int n = from; n <= to; ++n)
        texts.append(NumberText::binaryText(conversion, n) + QLatin1Char('\n'));
    appendRows(ui->lstBin, texts);

    texts.clear();
    texts.reserve(rows);
    for (int n = from; n <= to; ++n)
        texts.append(QString::fromStdString(conversion.decToHex(n)) + QLatin1Char('\n'));
    appendRows(ui->lstHex, texts);
}

} // namespace

Table::Table(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::Table)
{
    ui->setupUi(this);

    // The go-to labels' and buttons' minimum widths and the range box's
    // height were drawn for a smaller font and text scaling than many
    // desktops use: each keeps at least the room its text or contents need,
    // now and after every change of font, style or dpi. Where a go-to row
    // then needs more room, its field gives it up, but only down to the
    // width of its longest number, and the window grows by the rest: the
    // largest bound, 20000000, has 8 decimal and 7 hexadecimal digits. Its
    // 25 binary digits would widen the window beyond its 753 × 616 at 96 dpi,
    // so the binary field keeps room for 10 digits, and a longer binary text
    // scrolls in it, as in any line edit.
    auto *fit = new ContentFit(this);
    const QList<QWidget *> goToTexts = { ui->label_3, ui->cmdGoToDecimal, ui->label_4, ui->cmdGoToBinary,
                                         ui->label_5, ui->cmdGoToHexadecimal };
    for (QWidget *widget : goToTexts)
        fit->keepTextWidth(widget);
    fit->keepNumberWidth(ui->txtGoToDecimal, QLatin1String("0123456789"), 8);
    fit->keepNumberWidth(ui->txtGoToBinary, QLatin1String("01"), 10);
    fit->keepNumberWidth(ui->txtGoToHexadecimal, QLatin1String("0123456789ABCDEF"), 7);
    fit->keepContentsHeight(ui->groupBox);
    // The list headings wrap their words, but each is one word.
    for (QLabel *heading : { ui->lblDec, ui->lblBin, ui->lblHex })
        fit->keepOneLine(heading);

    // Return or Enter in a go-to field goes to its number, whatever the
    // mode; no button is a default button, so the key clicks nothing else.
    connect(ui->txtGoToDecimal, &QLineEdit::returnPressed, this, &Table::on_cmdGoToDecimal_clicked);
    connect(ui->txtGoToBinary, &QLineEdit::returnPressed, this, &Table::on_cmdGoToBinary_clicked);
    connect(ui->txtGoToHexadecimal, &QLineEdit::returnPressed, this, &Table::on_cmdGoToHexadecimal_clicked);
    auto *returnFilter = new ReturnKeyFilter(this);
    const QList<QWidget *> returnKeyed = { ui->spnA, ui->spnB, ui->cmdGoToDecimal, ui->cmdGoToBinary,
                                           ui->cmdGoToHexadecimal };
    for (QWidget *widget : returnKeyed)
        widget->installEventFilter(returnFilter);

    showTable();
}

Table::~Table()
{
    // Freeing a long listing takes about as long as clearing it for a new
    // one, so it is done here, under the busy cursor, rather than unseen in
    // the widgets' own destructors; its memory then goes back to the system.
    if (ui->lstDec->count() > busyCursorRows) {
        const BusyCursor busyCursor(true);
        clearLists(ui);
        returnFreedMemory();
    }
    delete ui;
}

// Lists every number from "Show from:" to "Show to:", both included, in the
// three lists; a lower bound above the upper one lists nothing. No row is
// current afterwards.
void Table::showTable()
{
    const int from = ui->spnA->value();
    const int to = ui->spnB->value();
    const int rows = from <= to ? to - from + 1 : 0;
    const int removed = ui->lstDec->count();

    // Clearing a long listing takes as long as building one.
    const BusyCursor busyCursor(qMax(rows, removed) > busyCursorRows);

    clearLists(ui);
    fillLists(ui, from, to);

    // Once the new rows are in, whatever of the old ones they did not reuse
    // goes back to the system. Only after a long listing: a short one frees
    // too little to matter, and each keystroke in a spin box lists anew.
    if (removed > busyCursorRows)
        returnFreedMemory();
}

void Table::on_spnA_valueChanged(int arg1)
{
    Q_UNUSED(arg1)
    showTable();
}

void Table::on_spnB_valueChanged(int arg1)
{
    Q_UNUSED(arg1)
    showTable();
}

// The three lists keep the same row current. A list signals only a real
// change of its current row, so each chain stops once all three agree.

void Table::on_lstDec_currentRowChanged(int currentRow)
{
    ui->lstBin->setCurrentRow(currentRow);
    ui->lstHex->setCurrentRow(currentRow);
}

void Table::on_lstBin_currentRowChanged(int currentRow)
{
    ui->lstDec->setCurrentRow(currentRow);
    ui->lstHex->setCurrentRow(currentRow);
}

void Table::on_lstHex_currentRowChanged(int currentRow)
{
    ui->lstDec->setCurrentRow(currentRow);
    ui->lstBin->setCurrentRow(currentRow);
}

// Each go-to lists the target alone, once, unless it is listed alone
// already, and makes its row current and selected in all three lists,
// starting from the go-to's own list. The own list's row slot sets the other
// two lists, and their signals bring the own list along; but a list already
// on row 0 raises no signal, so when nothing was listed anew and the user had
// cleared the own list's selection, only setting that list itself selects
// its row again.

void Table::on_cmdGoToDecimal_clicked()
{
    // A text that is empty or does not parse as an int counts as 0; a
    // negative value (a minus sign U+2212 survives the filter) is clamped to
    // 0 by the spin boxes.
    if (narrowRangeTo(ui, ui->txtGoToDecimal->text().toInt()))
        showTable();
    on_lstDec_currentRowChanged(0);
    ui->lstDec->setCurrentRow(0);
}

void Table::on_cmdGoToBinary_clicked()
{
    // The digits are read as binary, so every binary text that lstBin shows
    // goes to its row. A text with no number value (empty, with a character
    // the filter leaves, above 2147483647) counts as 0, like a decimal text
    // that does not parse; so does a negative reading through the minus sign
    // U+2212, like a negative decimal go-to, rather than going to the number
    // of its magnitude.
    const int value = NumberText::numberFromBinary(ui->txtGoToBinary->text()).value_or(0);
    if (narrowRangeTo(ui, value))
        showTable();
    on_lstBin_currentRowChanged(0);
    ui->lstBin->setCurrentRow(0);
}

void Table::on_cmdGoToHexadecimal_clicked()
{
    // A character the filter leaves (code 0, or above 254 such as the euro
    // sign or the upper case of the micro sign) makes the text no number, so
    // it counts as 0, like a decimal text that does not parse, instead of
    // being read as a zero digit. A value above 7FFFFFFF comes back from
    // hexToDec as 2147483647, which the spin boxes clamp to their maximum.
    const QString text = ui->txtGoToHexadecimal->text();
    const int value = NumberText::isHexadecimalDigits(text) ? conversion.hexToDec(text.toStdString()) : 0;
    if (narrowRangeTo(ui, value))
        showTable();
    on_lstHex_currentRowChanged(0);
    ui->lstHex->setCurrentRow(0);
}

// Each text slot empties the other two go-to fields, writes its own field
// back cleaned (which moves the cursor to the end) and, while searching
// dynamically, goes to the result at once, even when it is empty. clear and
// setText raise no textEdited, so no text slot starts another.

void Table::on_txtGoToDecimal_textEdited(const QString &arg1)
{
    ui->txtGoToBinary->clear();
    ui->txtGoToHexadecimal->clear();
    ui->txtGoToDecimal->setText(NumberText::filtered(arg1, Base::Decimal));
    if (ui->chkDynamicSearch->isChecked())
        on_cmdGoToDecimal_clicked();
}

void Table::on_txtGoToBinary_textEdited(const QString &arg1)
{
    ui->txtGoToDecimal->clear();
    ui->txtGoToHexadecimal->clear();
    ui->txtGoToBinary->setText(NumberText::filtered(arg1, Base::Binary));
    if (ui->chkDynamicSearch->isChecked())
        on_cmdGoToBinary_clicked();
}

void Table::on_txtGoToHexadecimal_textEdited(const QString &arg1)
{
    ui->txtGoToDecimal->clear();
    ui->txtGoToBinary->clear();
    ui->txtGoToHexadecimal->setText(arg1.toUpper());
    ui->txtGoToHexadecimal->setText(NumberText::filtered(ui->txtGoToHexadecimal->text(), Base::Hexadecimal));
    if (ui->chkDynamicSearch->isChecked())
        on_cmdGoToHexadecimal_clicked();
}

// The buttons are needed only when the go-to does not run as the user types.
// Toggling runs no go-to of its own.
void Table::on_chkDynamicSearch_toggled(bool checked)
{
    ui->cmdGoToDecimal->setEnabled(!checked);
    ui->cmdGoToBinary->setEnabled(!checked);
    ui->cmdGoToHexadecimal->setEnabled(!checked);
}
