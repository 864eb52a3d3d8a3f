/*
 * Builds the program's window from Form1Description and runs the two buttons' actions. The
 * constructor gives BuildForm a lookup that binds "Button1Click" and "Button2Click" by name; it
 * then takes the created components into their pointers by name. "ESCI" ends the application.
 * "Calcola" hands Calculate all thirteen edit boxes in order, with Choice and the current decimal
 * separator.
 */
#include "Win32Form1.h"

#include "CalculateCommand.h"
#include "Form1Description.h"
#include "Win32FormBuilder.h"
#include "Win32RegionalSettings.h"

namespace trovaradici::win32 {

TForm1::TForm1() {
    // Any other name yields an empty function, and BuildForm refuses a description whose OnClick
    // names one.
    BuildForm(*this, Form1Description, [this](std::string_view name) -> std::function<void()> {
        if (name == "Button1Click")
            return [this] { Button1Click(); };
        if (name == "Button2Click")
            return [this] { Button2Click(); };
        return {};
    });
    // The components exist only once BuildForm has added them, so these lookups must follow it.
    Edit1 = Component<TEdit>("Edit1");
    Edit2 = Component<TEdit>("Edit2");
    Edit3 = Component<TEdit>("Edit3");
    Edit4 = Component<TEdit>("Edit4");
    Edit5 = Component<TEdit>("Edit5");
    Edit6 = Component<TEdit>("Edit6");
    Edit7 = Component<TEdit>("Edit7");
    Edit8 = Component<TEdit>("Edit8");
    Edit9 = Component<TEdit>("Edit9");
    Edit10 = Component<TEdit>("Edit10");
    Edit11 = Component<TEdit>("Edit11");
    Edit12 = Component<TEdit>("Edit12");
    Edit13 = Component<TEdit>("Edit13");
    Button1 = Component<TButton>("Button1");
    Button2 = Component<TButton>("Button2");
}

void TForm1::Button1Click() {
    TApplication::Terminate();
}

void TForm1::Button2Click() {
    // The separator is read at each click, so a change to the regional settings counts from the
    // next calculation.
    Calculate({*Edit1, *Edit2, *Edit3, *Edit4, *Edit5, *Edit6, *Edit7, *Edit8, *Edit9, *Edit10,
               *Edit11, *Edit12, *Edit13},
              Choice, CurrentDecimalSeparator());
}

} // namespace trovaradici::win32
