// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include <QRegularExpression>
#include <QString>
#include <QStringDecoder>

namespace veltra::qt {

// The logic's 8-bit texts are UTF-8 on this platform; a text that is not (a name converted
// byte by byte from a wider character set) is shown as Latin-1 rather than as replacement marks.
inline QString ToQString(const std::string& text) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString decoded = utf8.decode(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
    if (!utf8.hasError()) return decoded;
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// "Tuner A(1) - Version:3.0.2.0", as the main dialog names itself, with the spaces a title
// reads with: "Tuner A (1) - Version 3.0.2.0". Other captions stay as they are.
inline QString ReadableCaption(const QString& caption) {
    static const QRegularExpression kMainCaption(QStringLiteral("^(.*\\S)\\((\\d+)\\) - Version:(.*)$"));
    const QRegularExpressionMatch match = kMainCaption.match(caption);
    if (!match.hasMatch()) return caption;
    return match.captured(1) + QStringLiteral(" (") + match.captured(2) + QStringLiteral(") - Version ") +
           match.captured(3);
}

inline std::string ToStd(const QString& text) { return text.toStdString(); }

}  // namespace veltra::qt
