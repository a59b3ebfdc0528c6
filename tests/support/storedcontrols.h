// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// The palette window's stored controls, found by their object names as a
// user's tool finds them; the window keeps them to itself.
#pragma once

#include "platform/controls.h"
#include "platform/tscrollbox.h"

#include <QCheckBox>

namespace stored {

// form: anything that points to the window, a raw or a smart pointer.
template <typename Control, typename Form>
Control *control(const Form &form, const char *name)
{
    auto *found = (&*form)->template findChild<Control *>(QLatin1String(name));
    Q_ASSERT_X(found, "stored::control", name);
    return found;
}

// One accessor a stored control, named and typed as the layout has it.
#define COLORPALETTE_STORED(Type, Name)                                                            \
    template <typename Form>                                                                       \
    Type *Name(const Form &form)                                                                   \
    {                                                                                              \
        return control<Type>(form, #Name);                                                         \
    }

COLORPALETTE_STORED(platform::TScrollBox, ScrollBox1)
COLORPALETTE_STORED(platform::TEdit, Edit1)
COLORPALETTE_STORED(platform::TLabel, Label_loading)
COLORPALETTE_STORED(QCheckBox, CheckBox_Beep)
COLORPALETTE_STORED(platform::TTimer, Timer1)
COLORPALETTE_STORED(platform::TBitBtn, BitBtn_Rsort)
COLORPALETTE_STORED(platform::TBitBtn, BitBtn_Gsort)
COLORPALETTE_STORED(platform::TBitBtn, BitBtn_Bsort)
COLORPALETTE_STORED(platform::TBitBtn, BitBtn4)

#undef COLORPALETTE_STORED

} // namespace stored
