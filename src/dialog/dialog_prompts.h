// The file dialogs and message boxes the settings dialog asks through; one seam so that
// a test can answer in place of a person.
#ifndef MP2M_DIALOG_PROMPTS_H
#define MP2M_DIALOG_PROMPTS_H

#include <QString>

class DialogPrompts {
public:
    virtual ~DialogPrompts() = default;
    // An empty result means the person cancelled.
    virtual QString getOpenFileName(const QString& caption, const QString& dir,
                                    const QString& filter) = 0;
    // The caller asks about overwriting itself.
    virtual QString getSaveFileName(const QString& caption, const QString& dir,
                                    const QString& filter) = 0;
    // True for Yes.
    virtual bool question(const QString& title, const QString& text) = 0;
    virtual void warning(const QString& title, const QString& text) = 0;
};

DialogPrompts& dialogPrompts();
// Null puts the standard Qt dialogs back. The caller keeps ownership.
void setDialogPrompts(DialogPrompts* prompts);

#endif
