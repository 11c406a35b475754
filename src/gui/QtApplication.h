/*
 * Qt's event loop answers the application's yield and quit calls.
 */
#pragma once

#include "platform/ui/Application.h"

namespace morvane::gui
{

class QtApplication : public ui::Application
{
public:
    void yield() override;
    void quit() override;
};

} // namespace morvane::gui
