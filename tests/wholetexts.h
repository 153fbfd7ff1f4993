#ifndef WHOLETEXTS_H
#define WHOLETEXTS_H

#include <QtTest>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>

// The font sizes a desktop may hand the program: 0 keeps the platform's own
// (12 pt offscreen, DejaVu Sans 9 pt under a plain X server), 9 pt is what
// the toolkit picks under X on a plain Debian desktop, 12 and 14 pt are
// larger desktop defaults. keepsFormSize tells whether the window must keep
// the size its form gives it at that size.
inline void addFontSizeRows()
{
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<bool>("keepsFormSize");
    QTest::newRow("the platform's default font") << 0 << false;
    QTest::newRow("9 pt, the X default") << 9 << true;
    QTest::newRow("12 pt") << 12 << false;
    QTest::newRow("14 pt") << 14 << false;
}

// Gives the application font the point size while it lives, 0 leaving it
// as it is, and brings the previous font back on every way out of a test.
class ApplicationFont
{
public:
    explicit ApplicationFont(int pointSize)
        : previous(QApplication::font())
    {
        if (pointSize > 0) {
            QFont font = previous;
            font.setPointSize(pointSize);
            QApplication::setFont(font);
        }
    }

    ~ApplicationFont() { QApplication::setFont(previous); }

    ApplicationFont(const ApplicationFont &) = delete;
    ApplicationFont &operator=(const ApplicationFont &) = delete;

private:
    const QFont previous;
};

// Every visible label that does not wrap its words has room for its whole
// text, and every visible button for its text and icon (its size hint):
// what is narrower shows its text cut off.
inline void verifyWholeTexts(const QWidget *window)
{
    for (const QLabel *label : window->findChildren<QLabel *>()) {
        if (!label->isVisibleTo(window) || label->wordWrap())
            continue;
        const int text = label->fontMetrics().horizontalAdvance(label->text());
        QVERIFY2(label->contentsRect().width() >= text,
                 qPrintable(QStringLiteral("%1 \"%2\" is %3 px wide for a text of %4 px")
                                    .arg(label->objectName(), label->text())
                                    .arg(label->contentsRect().width())
                                    .arg(text)));
    }
    for (const QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
        if (!button->isVisibleTo(window))
            continue;
        QVERIFY2(button->width() >= button->sizeHint().width(),
                 qPrintable(QStringLiteral("%1 \"%2\" is %3 px wide, its text needs %4 px")
                                    .arg(button->objectName(), button->text())
                                    .arg(button->width())
                                    .arg(button->sizeHint().width())));
    }
}

// A window newly built and shown in the font: every text whole, and the
// size its form gives it, grown only as far as its contents need; exactly
// the form's size where keepsFormSize.
inline void verifyFirstShown(const QWidget *window, const QSize &formSize, bool keepsFormSize)
{
    verifyWholeTexts(window);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(window->size(), formSize.expandedTo(window->minimumSizeHint()));
    if (keepsFormSize)
        QCOMPARE(window->size(), formSize);
}

#endif // WHOLETEXTS_H
