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

// A text from outside (a name, a path, a System's name) as the window shows it: its controls
// escaped (platform::ShownText), so that none can turn the rest of it around.
inline QString ShownInQt(const std::string& text)
{
    return ToQt(platform::ShownText(text));
}

inline std::string FromQt(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return platform::HostTextOfUtf8(std::string_view(utf8.constData(), utf8.size()));
}

} // namespace morvane::gui
