#ifndef TYPING_H
#define TYPING_H

#include <QtTest>

// Types text the way a person does, one key event per character, so that
// textEdited fires after each one. QTest::keyClicks only handles Latin-1,
// so every character goes out with its own text.
inline void type(QWidget *widget, const QString &text)
{
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

// Characters that the field filters never remove (codes above 254).
constexpr QChar minusSign(0x2212);
constexpr QChar euroSign(0x20ac);
constexpr QChar ideographicSpace(0x3000);
// Code 181, whose upper case (U+039C) lies above 254.
constexpr QChar microSign(0x00b5);

#endif // TYPING_H
