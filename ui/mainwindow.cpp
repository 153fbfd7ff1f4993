#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "contentfit.h"
#include "conversion.h"
#include "numbertext.h"
#include "table.h"

using NumberText::Base;

namespace {

Conversion conversion;

// Puts the field's whole text on the clipboard (not the mouse selection),
// whatever the user had selected, and leaves nothing selected. An empty
// field selects nothing, so nothing is copied and the clipboard keeps what
// it held.
void copyWholeText(QLineEdit *field)
{
    field->selectAll();
    field->copy();
    field->deselect();
}

} // namespace

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
    , ui(new Ui::MainWindow)
{
    ui->setupUi(this);

    // The row labels' minimum width was drawn for the row font at a plain
    // text scaling; at a higher one, or in a wider font, each keeps at least
    // the width of its text and the window grows by what is missing. The
    // decimal and hexadecimal fields keep room for their longest number,
    // 2147483647 and 7FFFFFFF, even with the window made as small as it
    // goes. The binary field keeps the form's width and scrolls: room for
    // 31 digits would widen the window at any scaling.
    auto *fit = new ContentFit(this);
    for (QWidget *label : { ui->label, ui->label_2, ui->label_3 })
        fit->keepTextWidth(label);
    fit->keepNumberWidth(ui->txtDec, QLatin1String("0123456789"), 10);
    fit->keepNumberWidth(ui->txtHex, QLatin1String("0123456789ABCDEF"), 8);
}

MainWindow::~MainWindow()
{
    delete ui;
}

// Each converting slot writes its own field back (which moves the cursor to
// the end) and then fills or empties the other two. setText and clear raise
// no textEdited, so no slot starts another.

void MainWindow::on_txtDec_textEdited(const QString &arg1)
{
    const QString text = NumberText::filtered(arg1, Base::Decimal);
    ui->txtDec->setText(text);

    bool ok = false;
    const int value = text.toInt(&ok, 10);
    // A minus sign U+2212 survives the filter and parses; a negative value
    // has no binary or hexadecimal form here, so it is treated like text
    // that does not parse.
    if (ok && value >= 0) {
        ui->txtBin->setText(NumberText::binaryText(conversion, value));
        ui->txtHex->setText(QString::fromStdString(conversion.decToHex(value)));
    } else {
        ui->txtBin->clear();
        ui->txtHex->clear();
    }
}

void MainWindow::on_txtBin_textEdited(const QString &arg1)
{
    const QString text = NumberText::filtered(arg1, Base::Binary);
    ui->txtBin->setText(text);

    // The digits are read as binary, so the binary text of every number
    // value converts back, all 31 digits of 2147483647 included. A text with
    // no number value (empty, with a character the filter leaves, above
    // 2147483647, or negative through the minus sign U+2212) is treated like
    // decimal text that does not parse, rather than converting its magnitude.
    if (const std::optional<int> dec = NumberText::numberFromBinary(text)) {
        ui->txtDec->setText(QString::number(*dec));
        ui->txtHex->setText(QString::fromStdString(conversion.decToHex(*dec)));
    } else {
        ui->txtDec->clear();
        ui->txtHex->clear();
    }
}

void MainWindow::on_txtHex_textEdited(const QString &arg1)
{
    ui->txtHex->setText(arg1.toUpper());
    ui->txtHex->setText(NumberText::filtered(ui->txtHex->text(), Base::Hexadecimal));

    const QString digits = ui->txtHex->text();
    // The empty text is 0. A character the filter leaves (code 0, or above
    // 254 such as the euro sign) or a value above 7FFFFFFF has no number
    // value, so the other fields are emptied as for decimal text that does
    // not parse, instead of showing a made-up value.
    if (!NumberText::isHexadecimalDigits(digits) || !NumberText::fitsNumberValue(digits)) {
        ui->txtDec->clear();
        ui->txtBin->clear();
        return;
    }
    const int dec = conversion.hexToDec(digits.toStdString());
    ui->txtDec->setText(QString::number(dec));
    ui->txtBin->setText(NumberText::binaryText(conversion, dec));
}

void MainWindow::on_actionShow_table_triggered()
{
    // A new parentless table each time. It deletes itself once closed, so a
    // closed table's listing is freed then instead of being kept until exit.
    auto *table = new Table;
    table->setAttribute(Qt::WA_DeleteOnClose);
    table->show();
}

void MainWindow::on_cmdCopyDec_clicked()
{
    copyWholeText(ui->txtDec);
}

void MainWindow::on_cmdCopyBin_clicked()
{
    copyWholeText(ui->txtBin);
}

void MainWindow::on_cmdCopyHex_clicked()
{
    copyWholeText(ui->txtHex);
}
