#ifndef WHOLETEXTS_H
#define WHOLETEXTS_H

#include <QtTest>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>

#include <utility>

// The looks a desktop may hand the program: 0 keeps the platform's own
// point size (12 pt offscreen, 9 pt under a plain X server), 9 pt is what
// the toolkit picks under X on a plain Debian desktop, 12 and 14 pt are
// larger desktop defaults. A style sheet that gives labels a border and
// padding gives them a frame, and with it the indent a framed label puts
// before its text. Each runs at the logical dpi the test program was
// started with (QT_FONT_DPI), which scales every point size, the windows'
// own fonts too.
inline void addFontSizeRows()
{
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<QString>("styleSheet");
    QTest::newRow("the platform's default font") << 0 << QString();
    QTest::newRow("9 pt, the X default") << 9 << QString();
    QTest::newRow("12 pt") << 12 << QString();
    QTest::newRow("14 pt") << 14 << QString();
    QTest::newRow("labels framed by a style sheet")
            << 0 << QStringLiteral("QLabel { border: 1px solid gray; padding: 1px 3px; }");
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
        , styleSheet(qApp->styleSheet())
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

    // The point size and style sheet of a row of addFontSizeRows().
    void setRowLook() const
    {
        QFETCH(int, pointSize);
        QFETCH(QString, styleSheet);
        setPointSize(pointSize);
        qApp->setStyleSheet(styleSheet);
    }

    void restore() const
    {
        // A style sheet wraps the style: it goes first.
        if (qApp->styleSheet() != styleSheet)
            qApp->setStyleSheet(styleSheet);
        if (QApplication::style()->objectName() != style)
            setStyle(style);
        if (!(QApplication::font() == font))
            QApplication::setFont(font);
    }

private:
    const QFont font;
    const QString style;
    const QString styleSheet;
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

// What a label needs for its text, as QLabel itself measures it: the size
// hint of a label alike in text, font, frame, margin, indent and alignment,
// in the same parent so that the same style sheets reach it, but without
// the minimum size that the window may have raised, which a label's size
// hint never goes below. A label that wraps its words needs the width of
// its longest word, its minimum size hint.
inline QSize labelNeed(const QLabel *label)
{
    QLabel alike(label->text(), label->parentWidget());
    alike.setObjectName(label->objectName());
    alike.setFont(label->font());
    alike.setFrameStyle(label->frameStyle());
    alike.setLineWidth(label->lineWidth());
    alike.setMidLineWidth(label->midLineWidth());
    alike.setMargin(label->margin());
    alike.setIndent(label->indent());
    alike.setAlignment(label->alignment());
    alike.setWordWrap(label->wordWrap());
    return label->wordWrap() ? alike.minimumSizeHint() : alike.sizeHint();
}

// Where two visible widgets of the window overlap, neither holding the
// other: the one drawn later covers the other. Empty where none do.
inline QStringList overlaps(const QWidget *window)
{
    QList<const QWidget *> widgets;
    for (const QWidget *widget : window->findChildren<QWidget *>()) {
        if (!widget->isWindow() && widget->isVisibleTo(window))
            widgets.append(widget);
    }
    QStringList found;
    for (int i = 0; i < widgets.size(); ++i) {
        const QWidget *a = widgets.at(i);
        const QRect ra(a->mapTo(window, QPoint(0, 0)), a->size());
        for (int j = i + 1; j < widgets.size(); ++j) {
            const QWidget *b = widgets.at(j);
            if (a->isAncestorOf(b) || b->isAncestorOf(a))
                continue;
            const QRect common = ra.intersected(QRect(b->mapTo(window, QPoint(0, 0)), b->size()));
            if (!common.isEmpty()) {
                found.append(QStringLiteral("%1 and %2 overlap by %3 x %4 px")
                                     .arg(a->objectName(), b->objectName())
                                     .arg(common.width())
                                     .arg(common.height()));
            }
        }
    }
    return found;
}

// Every visible label has room for its whole text (a label that wraps its
// words, for its longest word and all its lines), every visible button for
// its text and icon (its size hint), and every visible line edit and spin
// box is at least its minimum size, below which its digits touch the frame
// or are cut. No widget lies over another.
inline void verifyWholeTexts(const QWidget *window)
{
    for (const QLabel *label : window->findChildren<QLabel *>()) {
        if (!label->isVisibleTo(window))
            continue;
        const QSize need = labelNeed(label);
        QVERIFY2(label->width() >= need.width() && label->height() >= need.height(),
                 qPrintable(QStringLiteral("%1 \"%2\" is %3 x %4 px for a text of %5 x %6 px")
                                    .arg(label->objectName(), label->text())
                                    .arg(label->width())
                                    .arg(label->height())
                                    .arg(need.width())
                                    .arg(need.height())));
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
    const QStringList overlapping = overlaps(window);
    QVERIFY2(overlapping.isEmpty(), qPrintable(overlapping.join(QLatin1String("; "))));
}

// A field of a window and the longest number it shows whole: count of the
// digits of its base.
struct NumberField
{
    const char *name;
    QLatin1String digits;
    int count;
};

// The widest text of count digits, each of the given ones: count copies of
// the digit that takes the most room so.
inline QString widestNumber(const QLineEdit *edit, QLatin1String digits, int count)
{
    QString widest;
    for (const char digit : digits) {
        const QString text(count, QLatin1Char(digit));
        if (edit->fontMetrics().horizontalAdvance(text) > edit->fontMetrics().horizontalAdvance(widest))
            widest = text;
    }
    return widest;
}

// How far the field scrolls the text to the left of where its line begins,
// in pixels, as it paints it with the cursor at the end, as after typing; 0
// shows the text from its first digit. The cursor rectangle moves with the
// text, and an empty field's cursor marks where the line begins. The field
// is left empty.
inline int scrolledBy(QLineEdit *edit, const QString &text)
{
    const auto cursorX = [edit] { return edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().x(); };
    edit->clear();
    edit->grab(); // a line edit scrolls its text when it paints
    const int lineStart = cursorX();
    edit->setText(text);
    edit->grab();
    const int scrolled = lineStart + edit->fontMetrics().horizontalAdvance(text) - cursorX();
    edit->clear();
    return scrolled;
}

// The field shows its longest number in its widest digits from the first
// digit, without scrolling.
inline void verifyShowsLongestNumber(QWidget *window, const NumberField &field, const char *when)
{
    auto *edit = window->findChild<QLineEdit *>(field.name);
    QVERIFY2(edit, field.name);
    const QString number = widestNumber(edit, field.digits, field.count);
    const int scrolled = scrolledBy(edit, number);
    QVERIFY2(scrolled == 0, qPrintable(QStringLiteral("%1 at the window's %2, %3 px wide, shows %4 scrolled by %5 px")
                                               .arg(field.name, when)
                                               .arg(edit->width())
                                               .arg(number)
                                               .arg(scrolled)));
}

// Font sizes times the fields: small fonts are where a floor of digits
// decides the window's minimum width rather than the texts beside it.
template <size_t N>
inline void addNumberFieldRows(const NumberField (&fields)[N])
{
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<int>("field");
    const std::pair<const char *, int> sizes[] = { { "platform default", 0 }, { "7 pt", 7 }, { "8 pt", 8 },
                                                   { "9 pt", 9 }, { "12 pt", 12 }, { "14 pt", 14 } };
    for (const auto &size : sizes) {
        for (size_t i = 0; i < N; ++i)
            QTest::addRow("%s, %s", size.first, fields[i].name) << size.second << int(i);
    }
}

// "W x H" and "X,Y, W x H", for the messages.
inline QString sizeText(const QSize &size)
{
    return QStringLiteral("%1 x %2").arg(size.width()).arg(size.height());
}

inline QString rectText(const QRect &rect)
{
    return QStringLiteral("%1,%2, %3").arg(rect.x()).arg(rect.y()).arg(sizeText(rect.size()));
}

// A window manager sizes a window only in the steps that the toolkit asks
// for, one unit in screen pixels, rounded: 2 px at 150 %. It rounds a size
// down to a step, so at such a scaling a window that it frames may come out
// a unit smaller than the toolkit asked, below its minimum size by as much.
inline int windowManagerRounding(const QWidget *window)
{
    const qreal ratio = window->devicePixelRatioF();
    const bool framed = window->frameGeometry() != window->geometry();
    return framed && ratio != qRound(ratio) ? 1 : 0;
}

// Makes the window as small as the user can drag it: its minimum size, or a
// unit less where the window manager rounds it down.
inline void shrinkToMinimum(QWidget *window)
{
    window->resize(window->minimumSize());
    settle();
    const QSize least = window->minimumSize();
    const int step = windowManagerRounding(window);
    QVERIFY2(window->width() <= least.width() && window->height() <= least.height()
                     && window->width() >= least.width() - step && window->height() >= least.height() - step,
             qPrintable(QStringLiteral("made as small as it goes, the window is %1, its minimum %2")
                                .arg(sizeText(window->size()), sizeText(least))));
}

// Every text of the window stays whole when it is made as small as it goes.
inline void verifyWholeWhenSmallest(QWidget *window)
{
    shrinkToMinimum(window);
    if (QTest::currentTestFailed())
        return;
    verifyWholeTexts(window);
}

// The window's frame lies inside the part of its screen left free for
// windows (the screen less its taskbars).
inline void verifyFrameInsideFreeArea(const QWidget *window)
{
    const QRect area = window->screen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    QVERIFY2(area.contains(frame), qPrintable(QStringLiteral("the frame lies at %1, outside the free area %2")
                                                      .arg(rectText(frame), rectText(area))));
}

// A window newly shown opens at the size its form gives it, grown only as
// far as its contents need. Where that, frame and all, does not fit the part
// of its screen left free for windows, it opens as large as fits, and no
// smaller than its minimum size; its frame then lies inside that part,
// unless its minimum size does not fit. Where the desktop scales by a
// fraction, the toolkit rounds each edge of the frame to whole units, so a
// fitted window may give up one unit more at each edge than the rounded
// frame shows; and the window manager may round its size down by another
// unit.
inline void verifyOpensInside(const QWidget *window, const QSize &formSize)
{
    const QRect area = window->screen()->availableGeometry();
    const QSize room = area.size() - (window->frameGeometry().size() - window->size());
    const int rounding = window->devicePixelRatioF() == 1.0 ? 0 : 2;
    const int step = windowManagerRounding(window);
    const QSize wanted = formSize.expandedTo(window->minimumSizeHint());
    const QSize least = wanted.boundedTo(room - QSize(rounding, rounding)).expandedTo(window->minimumSize())
            - QSize(step, step);
    const QSize most = wanted.boundedTo(room).expandedTo(window->minimumSize());
    const QSize size = window->size();
    QVERIFY2(size.width() >= least.width() && size.height() >= least.height() && size.width() <= most.width()
                     && size.height() <= most.height(),
             qPrintable(QStringLiteral("the window opens at %1, expected %2 to %3 (form %4, free area %5 less "
                                       "the frame)")
                                .arg(sizeText(size), sizeText(least), sizeText(most), sizeText(formSize),
                                     sizeText(area.size()))));
    const QSize smallest = window->minimumSize();
    if (smallest.width() <= room.width() && smallest.height() <= room.height())
        verifyFrameInsideFreeArea(window);
}

// A window newly shown: every text whole, and the size and place it opens
// at, whatever the font and dpi; every text still whole when it is made as
// small as it goes.
inline void verifyFirstShown(QWidget *window, const QSize &formSize)
{
    verifyWholeTexts(window);
    if (QTest::currentTestFailed())
        return;
    verifyOpensInside(window, formSize);
    if (QTest::currentTestFailed())
        return;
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
