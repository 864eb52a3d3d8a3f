#pragma once

#include "Win32Toolkit.h"

#include <cstdint>

namespace trovaradici::win32 {

// The program's one window, built from Form1Description.
class TForm1 : public TForm {
public:
    TForm1();

    TEdit *Edit1, *Edit2, *Edit3, *Edit4, *Edit5, *Edit6, *Edit7, *Edit8, *Edit9, *Edit10, *Edit11,
        *Edit12, *Edit13;
    TButton *Button1, *Button2;

    // The family chosen by the last "Calcola" (1 or 2; any other value is family 1).
    std::int32_t Choice = 0;

    // "ESCI": a quit request, without a question.
    void Button1Click();
    // "Calcola": the Calculate command on this window's edit boxes.
    void Button2Click();
};

} // namespace trovaradici::win32
