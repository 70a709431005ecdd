// A stand-in for the settings dialog with the object names and classes the skins select:
// the dialog's frames and buttons, and a tool box of option pages.
#ifndef MP2M_TESTS_MOCK_DIALOG_H
#define MP2M_TESTS_MOCK_DIALOG_H

#include <QDialog>
#include <QFrame>

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTextEdit;

// The skins select the tool box by this exact class name.
class ToolBox : public QFrame {
    Q_OBJECT

public:
    explicit ToolBox(QWidget* parent);
    void addSection(QFrame* page, const QString& title);

    QFrame* contentFrame;
    QPushButton* firstToggle = nullptr;
};

struct MockDialog {
    MockDialog();

    QDialog dialog;
    QLabel* bannerFrame;
    QFrame* presetFrame;
    QComboBox* presetList;
    QPushButton* presetButton;
    QPushButton* buttonLoad;
    QPushButton* buttonSave;
    QFrame* infoFrame;
    QTextEdit* errorLog;
    QTabWidget* tabWidget;
    ToolBox* toolBox;
    QFrame* generalPage;
    QFrame* delayPage;
    QSpinBox* sectorDelaySpin;
    QFrame* buttonFrame;
    QPushButton* buttonCancel;
    QPushButton* buttonOk;
};

// The skin's text exactly as the dialog takes it: Latin-1, up to the first NUL byte.
QString skinStyleSheet(const QString& name);

#endif
