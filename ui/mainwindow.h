#ifndef MAINWINDOW_H
#define MAINWINDOW_H

#include <QMainWindow>

namespace Ui {
class MainWindow;
}

// The converter's main window: three fields, decimal, binary and
// hexadecimal, that convert into one another as the user types, each with a
// "Copy" button, and the menu "Table" > "Show table".
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

private slots:
    void on_txtDec_textEdited(const QString &arg1);
    void on_txtBin_textEdited(const QString &arg1);
    void on_txtHex_textEdited(const QString &arg1);
    void on_actionShow_table_triggered();
    void on_cmdCopyDec_clicked();
    void on_cmdCopyBin_clicked();
    void on_cmdCopyHex_clicked();

private:
    Ui::MainWindow *ui;
};

#endif // MAINWINDOW_H
