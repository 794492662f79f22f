#pragma once

class TWebBrowser;

// Gives the HTML view the default faces of a Japanese system: its proportional Gothic for the
// page's text, its fixed-width Gothic for fixed-width text. Without them the engine draws Latin
// text in a Latin face and takes kana and kanji from whatever face covers them.
void UseJapaneseViewFonts(TWebBrowser& browser);
