#include "contentfit.h"

#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QString>
#include <QWidget>

#include <algorithm>

namespace {

// The width that a widget's text needs. A button's size hint tells it. A
// label's size hint is never less than the label's minimum size, so once
// that is raised it no longer tells what the text needs; a label's text is
// measured here as the label lays out a line of plain text, in its font and
// within its margins.
int textWidth(const QWidget *widget)
{
    const auto *label = qobject_cast<const QLabel *>(widget);
    if (!label)
        return widget->sizeHint().width();
    const int flags = label->alignment() & ~(Qt::AlignHCenter | Qt::AlignVCenter);
    const int text =
            label->fontMetrics().boundingRect(0, 0, QWIDGETSIZE_MAX, QWIDGETSIZE_MAX, flags, label->text()).width();
    const QMargins margins = label->contentsMargins();
    return text + 2 * label->margin() + margins.left() + margins.right();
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

void ContentFit::keep(const Kept &item)
{
    kept.append(item);
    apply(item);
}

bool ContentFit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == window && event->type() == QEvent::LayoutRequest)
        update();
    return QObject::eventFilter(watched, event);
}

// Sets the widget's sizes from the form's and what its contents need now,
// and tells whether they changed. Setting a size that a widget already has
// changes nothing, so a layout request that brings no new need ends there.
bool ContentFit::apply(const Kept &item)
{
    QWidget *widget = item.widget;
    const QSize minimum = widget->minimumSize();
    const QSize maximum = widget->maximumSize();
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
        // A form may set a minimum height above its maximum; the minimum
        // then holds, so the form gives the larger of the two.
        const int need = widget->minimumSizeHint().height();
        const bool fits = need <= qMax(item.formMinimum.height(), item.formMaximum.height());
        widget->setMinimumHeight(fits ? item.formMinimum.height() : need);
        widget->setMaximumHeight(fits ? item.formMaximum.height() : need);
        break;
    }
    }
    return widget->minimumSize() != minimum || widget->maximumSize() != maximum;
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
