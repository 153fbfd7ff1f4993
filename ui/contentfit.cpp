#include "contentfit.h"

#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QScreen>
#include <QSizePolicy>
#include <QString>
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

void ContentFit::fitToScreen()
{
    const QScreen *screen = window->screen();
    if (!screen)
        return;
    // The frame that the window system puts around the window may not be
    // known before the window is first on the screen; it then counts as none.
    const QSize frame = window->frameGeometry().size() - window->size();
    const QSize room = screen->availableGeometry().size() - frame;
    const QSize size = window->size().boundedTo(room).expandedTo(window->minimumSize());
    if (size != window->size())
        window->resize(size);
}
