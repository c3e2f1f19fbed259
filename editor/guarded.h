#pragma once

#include "guard.h"

// A slot that runs a handler of the window under the central error handler.
template <typename Form, typename Handler> auto guarded(Form *form, Handler handler)
{
    return [form, handler] { Guard::run([form, handler] { (form->*handler)(); }); };
}
