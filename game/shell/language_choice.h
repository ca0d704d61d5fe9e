#pragma once
// Which interface language is loaded at start-up: the stored choice ("lang"), else the device's
// language if the table has it, else the table's default. The first start stores what it chose.
class LanguageChoice {
public:
    static void ApplyAtStartup();
};
