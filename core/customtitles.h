#pragma once

class QWidget;

// The titles users give a module's fields: labels "Lbl_" + field name of a
// form show them.
class CustomTitles
{
public:
    // With Enabled above 0 the form's labels get the user-defined titles.
    static void apply(int ModuleNo, QWidget *Form, int Enabled);
    // Opens the title editor "TFmSelfField" for the module; after OK the
    // form's labels get the titles again.
    static void edit(int ModuleNo, QWidget *Form, int Enabled);
};
