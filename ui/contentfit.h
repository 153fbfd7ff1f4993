#ifndef CONTENTFIT_H
#define CONTENTFIT_H

#include <QLatin1String>
#include <QObject>
#include <QSize>
#include <QVector>

class QLabel;
class QLineEdit;
class QMargins;
class QRect;
class QWidget;

// Keeps chosen widgets of a window at least as large as their contents
// need, with the sizes that the window's form gives them as the floor, and
// opens the window no larger than its screen.
//
// A minimum width or height that a form sets replaces the widget's own,
// which is what its text needs. In a larger font, a wider style or at a
// higher text scaling (logical dpi), the layout would then squeeze the
// widget below its text, which shows cut off. Where the form's size is the
// larger, it stays as the form gives it.
//
// The needs are taken from polished widgets, once when a widget is kept and
// again whenever the window's layout is asked for: a change of font, style or
// screen that changes a size hint invalidates the layouts, and the toolkit
// posts the window its layout request after every widget has taken the
// change, so the size hints read then are the new ones. Each time the floor
// is the form's own size, as it stood when the widget was kept, never the
// size raised the time before.
//
// The first time the window is shown, it is made no larger than the space
// its screen leaves for windows (the screen less its taskbars and panels),
// its frame included, and no smaller than its minimum size: with the
// desktop's scaling, a window laid out for a large screen at 100 % may not
// fit a small one at 125 %, while its minimum size does. Once the window
// manager has framed and placed it, a frame that still reaches outside that
// space is brought inside.
class ContentFit : public QObject
{
    Q_OBJECT

public:
    explicit ContentFit(QWidget *window);

    // A one-line label or a button: at least as wide as its text.
    void keepTextWidth(QWidget *widget);
    // A line edit: wide enough to show count digits whole, without
    // scrolling, whichever of the digits they are.
    void keepNumberWidth(QLineEdit *edit, QLatin1String digits, int count);
    // A widget whose form height may be too low for its contents: at least
    // as high as they need, and its maximum height never below its minimum,
    // so that the layout plans the room that the widget takes.
    void keepContentsHeight(QWidget *widget);
    // A label that wraps its words but whose text is one line at any width
    // it gets (a one-word heading): at least as wide and as high as that
    // line, and sized by it, not by height for width. A window with a
    // height-for-width widget has its layout worked out from the preferred
    // heights of the rest, which the window at its minimum height does not
    // have room for, so every row is squeezed.
    void keepOneLine(QLabel *label);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Need { TextWidth, NumberWidth, ContentsHeight, OneLine };
    struct Kept
    {
        QWidget *widget;
        Need need;
        QSize formMinimum;
        QSize formMaximum;
        QLatin1String digits;
        int count;
    };

    void keep(const Kept &item);
    static bool apply(const Kept &item);
    void update();
    QSize sizeWithin(const QRect &area, const QMargins &frame) const;
    void fitToScreen();
    void keepFrameInside();

    QWidget *const window;
    QVector<Kept> kept;
    bool shown = false;
};

#endif // CONTENTFIT_H
