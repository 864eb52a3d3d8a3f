// Form1: built from its description, its controls by name, its two buttons' methods.
#include "Form1.h"

#include "Application.h"
#include "CalculateCommand.h"
#include "Form1Description.h"
#include "FormBuilder.h"
#include "RegionalSettings.h"

namespace trovaradici {

TForm1::TForm1() {
    BuildForm(*this, Form1Description);
    Label1 = Component<TLabel>("Label1");
    Label2 = Component<TLabel>("Label2");
    Label3 = Component<TLabel>("Label3");
    Label4 = Component<TLabel>("Label4");
    Label5 = Component<TLabel>("Label5");
    Label6 = Component<TLabel>("Label6");
    Label7 = Component<TLabel>("Label7");
    Label8 = Component<TLabel>("Label8");
    Label9 = Component<TLabel>("Label9");
    Label10 = Component<TLabel>("Label10");
    Label11 = Component<TLabel>("Label11");
    Label12 = Component<TLabel>("Label12");
    Label13 = Component<TLabel>("Label13");
    Label14 = Component<TLabel>("Label14");
    Label15 = Component<TLabel>("Label15");
    Label16 = Component<TLabel>("Label16");
    Label17 = Component<TLabel>("Label17");
    Label18 = Component<TLabel>("Label18");
    Label19 = Component<TLabel>("Label19");
    Label20 = Component<TLabel>("Label20");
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

EventMethod TForm1::EventMethodNamed(std::string_view name) {
    if (name == "Button1Click")
        return EventMethod::Of<&TForm1::Button1Click>(*this);
    if (name == "Button2Click")
        return EventMethod::Of<&TForm1::Button2Click>(*this);
    return {};
}

void TForm1::Button1Click(TObject *) {
    // A request in the queue: the events already there are handled first.
    Application->Terminate();
}

void TForm1::Button2Click(TObject *) {
    Calculate({*Edit1, *Edit2, *Edit3, *Edit4, *Edit5, *Edit6, *Edit7, *Edit8, *Edit9, *Edit10,
               *Edit11, *Edit12, *Edit13},
              Choice, CurrentDecimalSeparator());
    // Reached only when the command wrote its results (an error has its
    // dialog): each box as a screen reader names it, then its text.
    Announce(Edit2->AccessibleName() + " " + Edit2->Text() + " " + Edit3->AccessibleName() + " " +
             Edit3->Text());
}

} // namespace trovaradici
