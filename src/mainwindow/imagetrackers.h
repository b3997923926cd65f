#pragma once
// The project-type pictures of the Help Project tab. Within a group at most
// one is selected (state 2); a press clears the others of its group and
// toggles itself. The help-tool pictures also set the converter mode
// (genv.HelpAuthoringConverterMode: 1 Doxygen, 2 Quillery) on every press.
#include <QPointer>
#include <QString>
#include <QVector>
#include <QWidget>

class QLabel;

class ImageTracker : public QWidget
{
    Q_OBJECT
public:
    enum Group { HelpTool, SourceLanguage };

    ImageTracker(Group group, int converterMode, const QString &objectName, QPoint labelPos, QSize labelMin,
                 QString globalEnv_imageBase, QWidget *parent);
    ~ImageTracker() override;

    int state = 0;
    QString bordercolor = QStringLiteral("lightgray");
    QWidget *parent_widget = nullptr;

    QLabel *picture() const { return m_label; }
    Group group() const { return m_group; }
    void set_style();

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void enterEvent(QEvent *e) override;
    void leaveEvent(QEvent *e) override;

private:
    void select(bool on);

    Group m_group;
    int m_converterMode;
    QString m_imageBase;
    QLabel *m_label;
};

class doxygenImageTracker : public ImageTracker
{
    Q_OBJECT
public:
    explicit doxygenImageTracker(QWidget *parent = nullptr);
};

class quilleryImageTracker : public ImageTracker
{
    Q_OBJECT
public:
    explicit quilleryImageTracker(QWidget *parent = nullptr);
};

class ccpplusImageTracker : public ImageTracker
{
    Q_OBJECT
public:
    explicit ccpplusImageTracker(QWidget *parent = nullptr);
};

class javadocImageTracker : public ImageTracker
{
    Q_OBJECT
public:
    explicit javadocImageTracker(QWidget *parent = nullptr);
};

class freepasImageTracker : public ImageTracker
{
    Q_OBJECT
public:
    explicit freepasImageTracker(QWidget *parent = nullptr);
};
