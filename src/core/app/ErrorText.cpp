/*
 * Supplies the message-box caption and applies the full-stop rule to error texts.
 */
#include "app/ErrorText.h"

QString productTitle()
{
    return QStringLiteral("Orventa");
}

QString errorDisplayText(const QString& message)
{
    if (!message.isEmpty() && message.back().unicode() > u'.')
        return message + u'.';
    return message;
}
