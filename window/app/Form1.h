#pragma once

#include "Controls.h"
#include "TForm.h"

#include <cstdint>

namespace trovaradici {

// The program's one window, built from Form1Description.
class TForm1 : public TForm {
public:
    TForm1();

    TLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8, *Label9,
        *Label10, *Label11, *Label12, *Label13, *Label14, *Label15, *Label16, *Label17, *Label18,
        *Label19, *Label20;
    TEdit *Edit1, *Edit2, *Edit3, *Edit4, *Edit5, *Edit6, *Edit7, *Edit8, *Edit9, *Edit10, *Edit11,
        *Edit12, *Edit13;
    TButton *Button1, *Button2;

    // The family chosen by the last "Calcola" (1 or 2; any other value is family 1).
    std::int32_t Choice = 0;

    // "ESCI": asks the event loop to stop, without a question.
    void Button1Click(TObject *Sender);
    // "Calcola": the Calculate command on this window's edit boxes.
    void Button2Click(TObject *Sender);

    EventMethod EventMethodNamed(std::string_view name) override;
};

} // namespace trovaradici
