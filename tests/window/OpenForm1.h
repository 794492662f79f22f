#pragma once

// The application object and Form1, made and shown as the program makes them, and destroyed
// in the program's order: the window first, then the application object.

#include "TApplication.h"
#include "Unit1.h"

class TOpenForm1 {
 public:
  TOpenForm1() : application_("Viewer") {
    Application = &application_;
    application_.CreateForm(Form1);
    Form1->show();
  }
  ~TOpenForm1() {
    delete Form1;
    Form1 = nullptr;
    Application = nullptr;
  }
  TOpenForm1(const TOpenForm1&) = delete;
  TOpenForm1& operator=(const TOpenForm1&) = delete;

 private:
  TApplication application_;
};
