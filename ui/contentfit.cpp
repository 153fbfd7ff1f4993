#include "contentfit.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMargins>
#include <QScreen>
#include <QSizePolicy>
#include <QString>
#include <QWindow>
#include <QWidget>

#include <algorithm>

namespace {

// The room that a label's text needs, as the label itself measures it. A
// label's size hint is never less than its minimum size, so once that is
// raised it no longer tells what the text needs. A label alike in all that
// enters its measure, but without a minimum size, tells it instead: the
// same text, font, frame, margin, indent and alignment (with a frame and no
// indent set, a label indents its text by half an "x" and asks for a whole
// one more), made in the same parent so that the same style sheets reach
// it. It stays hidden and is gone again before anything is laid out or
// painted. A label that wraps its words needs its longest word, on a line.
QSize textSize(const QLabel *label)
{
    QLabel alike(label->parentWidget());
    alike.setObjectName(label->objectName());
    alike.setFont(label->font());
    alike.setFrameStyle(label->frameStyle());
    alike.setLineWidth(label->lineWidth());
    alike.setMidLineWidth(label->midLineWidth());
    alike.setMargin(label->margin());
    alike.setIndent(label->indent());
    alike.setAlignment(label->alignment());
    alike.setWordWrap(label->wordWrap());
    alike.setTextFormat(label->textFormat());
    alike.setText(label->text());
    alike.ensurePolished();
    alike.setContentsMargins(label->contentsMargins());
    return label->wordWrap() ? alike.minimumSizeHint() : alike.sizeHint();
}

// The width that a widget's text needs. A button's size hint tells it.
int textWidth(const QWidget *widget)
{
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        return textSize(label).width();
    return widget->sizeHint().width();
}

// The width a line edit needs to show count digits whole, without
// scrolling, with the cursor behind them. The text is measured whole, count
// copies of each digit in turn, since the advances of single digits, each
// rounded, may add up to less than the string takes. The edit's size hint
// is room for 17 "x" and its frame and margins, so the frame is what the
// hint holds beyond those x's; one more pixel holds the cursor.
int numberWidth(const QLineEdit *edit, QLatin1String digits, int count)
{
    const QFontMetrics metrics = edit->fontMetrics();
    int text = 0;
    for (const char digit : digits)
        text = qMax(text, metrics.horizontalAdvance(QString(count, QLatin1Char(digit))));
    const int frame = edit->sizeHint().width() - 17 * metrics.horizontalAdvance(QLatin1Char('x'));
    return frame + text + 1;
}

// The frame that the window system has put around a top-level window, as
// margins of its client area; none while it is not known, as before the
// window manager has framed the window.
QMargins frameOf(const QWidget *window)
{
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    return { client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
             frame.bottom() - client.bottom() };
}

// A frame as large at each edge as the largest around the other top-level
// windows that are showing: what a new window's frame will likely be once
// the window manager puts it around it. None where no other window shows.
QMargins likelyFrame(const QWidget *window)
{
    QMargins likely;
    for (const QWidget *other : QApplication::topLevelWidgets()) {
        if (other == window || !other->isVisible())
            continue;
        const QMargins frame = frameOf(other);
        likely = { qMax(likely.left(), frame.left()), qMax(likely.top(), frame.top()),
                   qMax(likely.right(), frame.right()), qMax(likely.bottom(), frame.bottom()) };
    }
    return likely;
}

// The frame to leave room for. Where the desktop scales, the toolkit works
// in units of its own and rounds every edge of a frame and of the screen's
// free area from the screen's pixels to the nearest unit, and the window's
// size and place back to pixels: at 150 % a 26 px title bar counts as
// 17 units for its 17.3. One unit more at every edge of the frame covers
// what the roundings together may take, so that the whole frame stays
// inside the free area in the screen's own pixels.
QMargins roomFor(QMargins frame, const QWidget *window)
{
    if (window->devicePixelRatioF() != 1.0)
        frame += QMargins(1, 1, 1, 1);
    return frame;
}

} // namespace

ContentFit::ContentFit(QWidget *window)
    : QObject(window)
    , window(window)
{
    // The needs are read from the widgets as they will be shown: polishing
    // is where a style gives a widget its own fonts and attributes.
    window->ensurePolished();
    window->installEventFilter(this);
}

void ContentFit::keepTextWidth(QWidget *widget)
{
    keep({ widget, Need::TextWidth, widget->minimumSize(), widget->maximumSize(), QLatin1String(), 0 });
}

void ContentFit::keepNumberWidth(QLineEdit *edit, QLatin1String digits, int count)
{
    keep({ edit, Need::NumberWidth, edit->minimumSize(), edit->maximumSize(), digits, count });
}

void ContentFit::keepContentsHeight(QWidget *widget)
{
    keep({ widget, Need::ContentsHeight, widget->minimumSize(), widget->maximumSize(), QLatin1String(), 0 });
}

void ContentFit::keepOneLine(QLabel *label)
{
    keep({ label, Need::OneLine, label->minimumSize(), label->maximumSize(), QLatin1String(), 0 });
}

void ContentFit::keep(const Kept &item)
{
    kept.append(item);
    apply(item);
}

bool ContentFit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == window && event->type() == QEvent::LayoutRequest)
        update();
    // Before the window's own show handling, which places a dialog in the
    // middle of its screen by the size it has then.
    if (watched == window && event->type() == QEvent::Show && !shown) {
        shown = true;
        fitToScreen();
        // The window system's side of the window, made by now, tells when
        // the window is first on the screen.
        if (QWindow *handle = window->windowHandle())
            handle->installEventFilter(this);
    }
    // By the time the window is first drawn, the window manager has framed
    // it and given it its place. Earlier, while it puts its frame around the
    // window, the frame and the place that the toolkit hears of may be ones
    // in between.
    if (watched != window && event->type() == QEvent::Expose) {
        auto *handle = static_cast<QWindow *>(watched);
        if (handle->isExposed()) {
            handle->removeEventFilter(this);
            keepFrameInside();
        }
    }
    return QObject::eventFilter(watched, event);
}

// Sets the widget's sizes (and size policy) from the form's and what its
// contents need now, and tells whether they changed. Setting a size that a
// widget already has changes nothing, so a layout request that brings no new
// need ends there.
bool ContentFit::apply(const Kept &item)
{
    QWidget *widget = item.widget;
    const QSize minimum = widget->minimumSize();
    const QSize maximum = widget->maximumSize();
    bool policyChanged = false;
    switch (item.need) {
    case Need::TextWidth:
        widget->setMinimumWidth(qMax(item.formMinimum.width(), textWidth(widget)));
        break;
    case Need::NumberWidth:
        widget->setMinimumWidth(
                std::max({ item.formMinimum.width(), widget->minimumSizeHint().width(),
                           numberWidth(static_cast<const QLineEdit *>(widget), item.digits, item.count) }));
        break;
    case Need::ContentsHeight: {
        // A form may set a minimum height above its maximum. The widget then
        // takes its minimum, but a layout plans no more than the maximum for
        // it and lays the next widget over the rest; so the maximum is
        // raised to the minimum.
        const int least = qMax(item.formMinimum.height(), widget->minimumSizeHint().height());
        widget->setMinimumHeight(least);
        widget->setMaximumHeight(qMax(item.formMaximum.height(), least));
        break;
    }
    case Need::OneLine: {
        // A label sets height for width whenever its text or font changes,
        // so it is taken away again each time.
        QSizePolicy policy = widget->sizePolicy();
        if (policy.hasHeightForWidth()) {
            policy.setHeightForWidth(false);
            widget->setSizePolicy(policy);
            policyChanged = true;
        }
        const QSize line = textSize(static_cast<const QLabel *>(widget));
        widget->setMinimumSize(qMax(item.formMinimum.width(), line.width()),
                               qMax(item.formMinimum.height(), line.height()));
        break;
    }
    }
    return policyChanged || widget->minimumSize() != minimum || widget->maximumSize() != maximum;
}

void ContentFit::update()
{
    bool changed = false;
    for (const Kept &item : qAsConst(kept))
        changed = apply(item) || changed;
    if (!changed || !window->isVisible())
        return;

    // The window's layout was just worked out with the old sizes. It is
    // worked out again at once, the layouts nearest the widgets first, so
    // that the window is not painted with its texts cut in between.
    for (const Kept &item : qAsConst(kept)) {
        for (QWidget *parent = item.widget->parentWidget(); parent; parent = parent->parentWidget()) {
            if (QLayout *layout = parent->layout())
                layout->activate();
            if (parent == window)
                break;
        }
    }
}

// The window's size made no larger than the area leaves inside the frame,
// and no smaller than its minimum size.
QSize ContentFit::sizeWithin(const QRect &area, const QMargins &frame) const
{
    return window->size().boundedTo(area.marginsRemoved(frame).size()).expandedTo(window->minimumSize());
}

// Before the window is first on the screen, its own frame is not known
// yet: the frame of the windows already showing stands in for it.
void ContentFit::fitToScreen()
{
    const QScreen *screen = window->screen();
    if (!screen)
        return;
    QMargins frame = frameOf(window);
    if (frame.isNull())
        frame = likelyFrame(window);
    const QSize size = sizeWithin(screen->availableGeometry(), roomFor(frame, window));
    if (size != window->size())
        window->resize(size);
}

// Once the window is on the screen, framed and placed, a frame that turned
// out larger than the one fitted for, or a place that puts part of it
// outside the free area, is mended, once: the window is made as large as
// fits, frame and all, and moved as little as keeps the frame inside. Where
// even its minimum size does not fit, its top left corner, with the title
// bar, stays inside. Later moves are the user's own.
void ContentFit::keepFrameInside()
{
    const QScreen *screen = window->screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    if (area.contains(window->frameGeometry()))
        return;

    const QMargins room = roomFor(frameOf(window), window);
    const QSize size = sizeWithin(area, room);
    QRect outer = QRect(window->geometry().topLeft(), size).marginsAdded(room);
    outer.moveLeft(qMax(area.left(), qMin(outer.left(), area.right() + 1 - outer.width())));
    outer.moveTop(qMax(area.top(), qMin(outer.top(), area.bottom() + 1 - outer.height())));
    window->setGeometry(outer.marginsRemoved(room));
}
