#pragma once

#include <QDialog>
#include <cstdint>

class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QTimer;

// The About window: the maker's shadowed logo, a gliding slogan, a picture with a caption,
// the credits list and one button that closes it. Shown modally, one new window each time.
class TForm2 : public QDialog
{
    Q_OBJECT
public:
    // What a modal showing returns, however the window is closed.
    static constexpr int mrCancel = 2;

    explicit TForm2(QWidget *owner);

    QFrame *Panel1 = nullptr;
    QListWidget *ListBox1 = nullptr;
    QPushButton *Button1 = nullptr;
    QFrame *Panel2 = nullptr;
    QLabel *Label2 = nullptr, *Label4 = nullptr, *Label5 = nullptr, *Label3 = nullptr;
    QFrame *Panel3 = nullptr;
    QLabel *Image1 = nullptr, *Label1 = nullptr;
    QTimer *Timer1 = nullptr;
    // How far the slogan moves on each tick, positive to the right.
    int32_t LabelStep = 0;

    void FormShow();
    void Timer1Timer();
    void Image1Click();
    void FormClose();

    void done(int result) override;
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createCredits();
    void createLogo();
    void createPicture();
};
