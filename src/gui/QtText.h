#pragma once

#include <QString>
#include <string>

namespace morvane::gui
{

// The program's texts are the host's bytes, UTF-8 on Linux.
inline QString ToQt(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string FromQt(const QString& text)
{
    return text.toUtf8().toStdString();
}

} // namespace morvane::gui
