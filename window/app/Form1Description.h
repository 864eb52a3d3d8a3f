#pragma once

#include "FormDescription.h"

namespace trovaradici {

// clang-format off
inline constexpr ControlDescription Form1Controls[] = {
//   Name       Class      Left Top Width Height Caption                                         Color        Font (color, height, style)                     TabOrder   Cursor      OnClick
    {"Label1",  "TLabel",  136,  64, 286, 24, "Zero di F(x) in prossimità di x0",               "clSilver",  {"clRed",    -19, "[fsBold]"},                NoTabStop, "",         ""},
    {"Label2",  "TLabel",   32, 200,  35, 24, "x0=",                                            "clSilver",  {"clRed",    -19, "[fsBold]"},                NoTabStop, "",         ""},
    {"Label3",  "TLabel",  152, 248,  24, 24, "x=",                                             "clBtnFace", {"clRed",    -19, "[fsBold]"},                NoTabStop, "",         ""},
    {"Label4",  "TLabel",  208,   8, 107, 20, "Corvalento",                                     "clSilver",  {"clRed",    -16, "[fsBold]"},                NoTabStop, "",         ""},
    {"Label6",  "TLabel",  192,  96, 150, 20, " Metodo di Newton",                              "clBlack",   {"clLime",   -16, "[fsBold]"},                NoTabStop, "",         ""},
    {"Label5",  "TLabel",  144, 280, 125, 24, "N° Iterazioni=",                                 "clBtnFace", {"clRed",    -19, "[fsBold]"},                NoTabStop, "",         ""},
    {"Label7",  "TLabel",  104,  32, 212, 24, "[1] F(x)=Exp(rx)+sx+q;",                         "clYellow",  {"clMaroon", -19, "[fsBold]"},                NoTabStop, "",         ""},
    {"Label8",  "TLabel",  305, 123, 296, 16, "c(5)x^5+c(4)x^4+c(3)x^3+c(2)x^2+c(1)x+c(0)",     "clLime",    FormFont,                                     NoTabStop, "",         ""},
    {"Label9",  "TLabel",  128, 320, 437, 24, "N.B. Puoi cambiare F(x) entrando nel sorgente",  "clRed",     {"clWhite",  -19, "[fsBold]"},                NoTabStop, "",         ""},
    {"Label10", "TLabel",   16, 120, 102, 25, "Scegli [1] o [2]",                               "clAqua",    {"clNavy",   -13, "[fsBold]"},                NoTabStop, "",         ""},
    {"Label11", "TLabel",  512, 152,  35, 16, "c(5)=",                                          "clLime",    FormFont,                                     NoTabStop, "",         ""},
    {"Label12", "TLabel",  512, 176,  35, 16, "c(4)=",                                          "clLime",    FormFont,                                     NoTabStop, "",         ""},
    {"Label13", "TLabel",  512, 200,  35, 16, "c(3)=",                                          "clLime",    FormFont,                                     NoTabStop, "",         ""},
    {"Label14", "TLabel",  512, 224,  35, 16, "c(2)=",                                          "clLime",    FormFont,                                     NoTabStop, "",         ""},
    {"Label15", "TLabel",  512, 248,  35, 16, "c(1)=",                                          "clLime",    FormFont,                                     NoTabStop, "",         ""},
    {"Label16", "TLabel",  512, 272,  35, 16, "c(0)=",                                          "clLime",    FormFont,                                     NoTabStop, "",         ""},
    {"Label17", "TLabel",   24, 152,  17, 20, "r=",                                             "clYellow",  {"clMaroon", -16, "[fsBold]"},                NoTabStop, "",         ""},
    {"Label18", "TLabel",   96, 152,  20, 20, "s=",                                             "clYellow",  {"clMaroon", -16, "[fsBold]"},                NoTabStop, "",         ""},
    {"Label19", "TLabel",  176, 152,  21, 20, "q=",                                             "clYellow",  {"clMaroon", -16, "[fsBold]"},                NoTabStop, "",         ""},
    {"Label20", "TLabel",  328,  32, 172, 24, "[2] F(x)=polinomio",                             "clLime",    {"clMaroon", -19, "[fsBold]"},                NoTabStop, "",         ""},
    {"Edit1",   "TEdit",    64, 192,  57, 32, "",                                               "clSilver",  {"clRed",    -19, "[fsBold]"},                0,         "",         ""},
    {"Edit2",   "TEdit",   176, 240, 201, 32, "",                                               "default",   {"clRed",    -19, "[fsBold]"},                1,         "",         ""},
    {"Button1", "TButton",  16, 312,  65, 33, "ESCI",                                           "default",   {"clRed",    -16, "[fsBold, fsUnderline]"},   2,         "crHSplit", "Button1Click"},
    {"Button2", "TButton", 256, 192,  97, 33, "Calcola",                                        "default",   {"clMaroon", -24, "[fsBold, fsItalic]"},      3,         "crHelp",   "Button2Click"},
    {"Edit3",   "TEdit",   264, 280,  57, 32, "",                                               "default",   {"clMaroon", -19, "[fsBold]"},                4,         "",         ""},
    {"Edit4",   "TEdit",   120, 120,  33, 24, "",                                               "clAqua",    {"clNavy",   -13, "[fsBold]"},                5,         "",         ""},
    {"Edit5",   "TEdit",   544, 144,  49, 24, "",                                               "clLime",    FormFont,                                     6,         "",         ""},
    {"Edit6",   "TEdit",   544, 168,  49, 24, "",                                               "clLime",    FormFont,                                     7,         "",         ""},
    {"Edit7",   "TEdit",   544, 192,  49, 24, "",                                               "clLime",    FormFont,                                     8,         "",         ""},
    {"Edit8",   "TEdit",   544, 216,  49, 24, "",                                               "clLime",    FormFont,                                     9,         "",         ""},
    {"Edit9",   "TEdit",   544, 240,  49, 24, "",                                               "clLime",    FormFont,                                     10,        "",         ""},
    {"Edit10",  "TEdit",   544, 264,  49, 24, "",                                               "clLime",    FormFont,                                     11,        "",         ""},
    {"Edit11",  "TEdit",    40, 152,  41, 24, "",                                               "clYellow",  FormFont,                                     12,        "",         ""},
    {"Edit12",  "TEdit",   117, 154,  44, 24, "",                                               "clYellow",  FormFont,                                     13,        "",         ""},
    {"Edit13",  "TEdit",   200, 152,  41, 24, "",                                               "clYellow",  FormFont,                                     14,        "",         ""},
};

// The label beside each edit box, whose caption names the box.
inline constexpr LabelFor Form1Labels[] = {
    {"Label2", "Edit1"},   {"Label3", "Edit2"},   {"Label5", "Edit3"},   {"Label10", "Edit4"},
    {"Label11", "Edit5"},  {"Label12", "Edit6"},  {"Label13", "Edit7"},  {"Label14", "Edit8"},
    {"Label15", "Edit9"},  {"Label16", "Edit10"}, {"Label17", "Edit11"}, {"Label18", "Edit12"},
    {"Label19", "Edit13"},
};
// clang-format on

inline constexpr FormDescription Form1Description{
    .Name = "Form1",
    .Class = "TForm1",
    .Caption = "Trovaradici",
    .Left = 216,
    .Top = 5,
    .Width = 634,
    .Height = 393,
    .Font = {"clMaroon", -13, "[fsBold]"},
    .FontName = "MS Sans Serif",
    .PixelsPerInch = 96,
    .TextHeight = 16,
    .Controls = Form1Controls,
    .Labels = Form1Labels,
    // Its 13 px bold cell is 16 px high, as TextHeight, so the layout keeps
    // its designed size, and every caption fits its label.
    .FontStandIn = "Cantarell",
};

} // namespace trovaradici
