#pragma once
// Empties the seven kind items of a project widget's tree.
class applicationProjectWidget;

class clearChildTreeItems
{
public:
    explicit clearChildTreeItems(applicationProjectWidget &widget) : m_widget(widget) {}
    // Deletes every child row of the kind items.
    void remove();

private:
    applicationProjectWidget &m_widget;
};
