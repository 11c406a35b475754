#pragma once

#include "platform/DisplayText.h"

#include <QString>
#include <string>

namespace morvane::gui
{

// The program's texts are the host's bytes; the host layer says how they read as UTF-8.
inline QString ToQt(const std::string& text)
{
    const std::string utf8 = platform::Utf8OfHostText(text);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

inline std::string FromQt(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return platform::HostTextOfUtf8(std::string_view(utf8.constData(), utf8.size()));
}

} // namespace morvane::gui
