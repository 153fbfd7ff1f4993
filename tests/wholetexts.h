#ifndef WHOLETEXTS_H
#define WHOLETEXTS_H

#include <QtTest>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleFactory>

#include <utility>

// The font sizes a desktop may hand the program: 0 keeps the platform's own
// (12 pt offscreen, 9 pt under a plain X server), 9 pt is what the toolkit
// picks under X on a plain Debian desktop, 12 and 14 pt are larger desktop
// defaults. Each runs at the logical dpi the test program was started with
// (QT_FONT_DPI), which scales every point size, the windows' own fonts too.
inline void addFontSizeRows()
{
    QTest::addColumn<int>("pointSize");
    QTest::newRow("the platform's default font") << 0;
    QTest::newRow("9 pt, the X default") << 9;
    QTest::newRow("12 pt") << 12;
    QTest::newRow("14 pt") << 14;
}

// The desktop's font and style as they were when it was made, brought back
// on every way out of a test; in between, a test changes them as a user does
// in the desktop's settings, with the windows open.
class DesktopLook
{
public:
    DesktopLook()
        : font(QApplication::font())
        , style(QApplication::style()->objectName())
    {
    }

    ~DesktopLook() { restore(); }

    DesktopLook(const DesktopLook &) = delete;
    DesktopLook &operator=(const DesktopLook &) = delete;

    // 0 keeps the point size as it is.
    void setPointSize(int pointSize) const
    {
        if (pointSize > 0) {
            QFont larger = QApplication::font();
            larger.setPointSize(pointSize);
            QApplication::setFont(larger);
        }
    }

    // A font whose letters are wider by the percentage, as a desktop with a
    // wider font family gives: it reaches the windows' own fonts too, which
    // take everything but their size and weight from the desktop's.
    void setStretch(int stretch) const
    {
        QFont wider = QApplication::font();
        wider.setStretch(stretch);
        QApplication::setFont(wider);
    }

    static void setStyle(const QString &name) { QApplication::setStyle(QStyleFactory::create(name)); }

    void restore() const
    {
        if (QApplication::style()->objectName() != style)
            setStyle(style);
        if (!(QApplication::font() == font))
            QApplication::setFont(font);
    }

private:
    const QFont font;
    const QString style;
};

// Lets the toolkit deliver what a change of font, style or size posted. A
// layout that a new size hint invalidates asks its widget to lay it out
// again; that widget's own new size hint asks its parent's layout in turn,
// one round of posted events at a time, up to the window.
inline void settle()
{
    for (int round = 0; round < 4; ++round)
        QCoreApplication::processEvents();
}

// Every visible label has room for its whole text (a label that wraps its
// words, for its longest word and all its lines), every visible button for
// its text and icon (its size hint), and every visible line edit and spin
// box is at least its minimum size, below which its digits touch the frame
// or are cut.
inline void verifyWholeTexts(const QWidget *window)
{
    for (const QLabel *label : window->findChildren<QLabel *>()) {
        if (!label->isVisibleTo(window))
            continue;
        int text = 0;
        const QStringList words =
                label->wordWrap() ? label->text().split(QLatin1Char(' ')) : QStringList(label->text());
        for (const QString &word : words)
            text = qMax(text, label->fontMetrics().horizontalAdvance(word));
        QVERIFY2(label->contentsRect().width() >= text,
                 qPrintable(QStringLiteral("%1 \"%2\" is %3 px wide for a text of %4 px")
                                    .arg(label->objectName(), label->text())
                                    .arg(label->contentsRect().width())
                                    .arg(text)));
        if (label->wordWrap())
            QVERIFY2(label->height() >= label->heightForWidth(label->width()),
                     qPrintable(QStringLiteral("%1 \"%2\" is %3 px high for lines of %4 px")
                                        .arg(label->objectName(), label->text())
                                        .arg(label->height())
                                        .arg(label->heightForWidth(label->width()))));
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
    for (const QWidget *field : window->findChildren<QWidget *>()) {
        // A spin box sizes its own line edit; the spin box is checked.
        const bool isField = qobject_cast<const QAbstractSpinBox *>(field)
                || (qobject_cast<const QLineEdit *>(field)
                    && !qobject_cast<const QAbstractSpinBox *>(field->parentWidget()));
        if (!isField || !field->isVisibleTo(window))
            continue;
        const QSize least = field->minimumSizeHint();
        QVERIFY2(field->width() >= least.width() && field->height() >= least.height(),
                 qPrintable(QStringLiteral("%1 is %2 x %3 px, its minimum %4 x %5")
                                    .arg(field->objectName())
                                    .arg(field->width())
                                    .arg(field->height())
                                    .arg(least.width())
                                    .arg(least.height())));
    }
}

// Makes the window as small as the user can drag it.
inline void shrinkToMinimum(QWidget *window)
{
    window->resize(window->minimumSize());
    settle();
    QCOMPARE(window->size(), window->minimumSize());
}

// Every text of the window stays whole when it is made as small as it goes.
inline void verifyWholeWhenSmallest(QWidget *window)
{
    shrinkToMinimum(window);
    if (QTest::currentTestFailed())
        return;
    verifyWholeTexts(window);
}

// A window newly shown: every text whole, and the size its form gives it,
// grown only as far as its contents need, whatever the font and dpi; every
// text still whole when it is made as small as it goes.
inline void verifyFirstShown(QWidget *window, const QSize &formSize)
{
    verifyWholeTexts(window);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(window->size(), formSize.expandedTo(window->minimumSizeHint()));
    verifyWholeWhenSmallest(window);
}

// The minimum and maximum size of every named widget of the window, a line
// each, so that a comparison names the widget that differs.
inline QStringList sizeLimits(const QWidget *window)
{
    QStringList limits;
    for (const QWidget *widget : window->findChildren<QWidget *>()) {
        if (widget->objectName().isEmpty() || widget->objectName().startsWith(QLatin1String("qt_")))
            continue;
        limits.append(QStringLiteral("%1 from %2 x %3 to %4 x %5")
                              .arg(widget->objectName())
                              .arg(widget->minimumWidth())
                              .arg(widget->minimumHeight())
                              .arg(widget->maximumWidth())
                              .arg(widget->maximumHeight()));
    }
    return limits;
}

// The changes a user makes in the desktop's settings while a window is open.
inline void addDesktopChangeRows()
{
    QTest::addColumn<int>("pointSize"); // 0: as it is
    QTest::addColumn<int>("stretch"); // 0: as it is
    QTest::addColumn<QString>("style"); // empty: as it is
    QTest::newRow("font from 9 to 14 pt") << 14 << 0 << QString();
    QTest::newRow("a font 50 % wider") << 0 << 150 << QString();
    QTest::newRow("the Windows style") << 0 << 0 << QStringLiteral("Windows");
}

// Changes the desktop's look as the row of addDesktopChangeRows() says,
// with the window open: every text reads whole again at once, at the
// window's size and made as small as it goes, and so does what the check
// adds. Once the change is undone, every widget's size limits are those it
// had before, not the ones raised for the change.
template <typename Check>
inline void verifyFollowsDesktopChange(QWidget *window, const Check &check)
{
    QFETCH(int, pointSize);
    QFETCH(int, stretch);
    QFETCH(QString, style);
    const QStringList limits = sizeLimits(window);

    const DesktopLook before;
    before.setPointSize(pointSize);
    if (stretch > 0)
        before.setStretch(stretch);
    if (!style.isEmpty())
        DesktopLook::setStyle(style);
    settle();
    verifyWholeTexts(window);
    if (QTest::currentTestFailed())
        return;
    verifyWholeWhenSmallest(window);
    if (QTest::currentTestFailed())
        return;
    check();
    if (QTest::currentTestFailed())
        return;

    before.restore();
    settle();
    QCOMPARE(sizeLimits(window), limits);
}

#endif // WHOLETEXTS_H
