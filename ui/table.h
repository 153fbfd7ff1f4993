#ifndef TABLE_H
#define TABLE_H

#include <QDialog>

namespace Ui {
class Table;
}

// The number table: every number of a range, chosen with "Show from:" and
// "Show to:", listed in decimal, binary and hexadecimal in three lists that
// keep the same row current. Three go-to fields narrow the range to the one
// number typed in a notation, at once while "Search dynamically" is checked,
// otherwise when the field's button is clicked.
class Table : public QDialog
{
    Q_OBJECT

public:
    explicit Table(QWidget *parent = nullptr);
    ~Table() override;

private slots:
    void showTable();
    void on_spnA_valueChanged(int arg1);
    void on_spnB_valueChanged(int arg1);
    void on_lstDec_currentRowChanged(int currentRow);
    void on_lstBin_currentRowChanged(int currentRow);
    void on_lstHex_currentRowChanged(int currentRow);
    void on_cmdGoToDecimal_clicked();
    void on_cmdGoToBinary_clicked();
    void on_cmdGoToHexadecimal_clicked();
    void on_txtGoToDecimal_textEdited(const QString &arg1);
    void on_txtGoToBinary_textEdited(const QString &arg1);
    void on_txtGoToHexadecimal_textEdited(const QString &arg1);
    void on_chkDynamicSearch_toggled(bool checked);

private:
    Ui::Table *ui;
};

#endif // TABLE_H
