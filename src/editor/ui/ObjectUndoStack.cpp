#include "editor/ui/ObjectUndoStack.h"

#include "editor/ui/ObjectEditorWindow.h"

#include <QUndoCommand>
#include <utility>

namespace velko {

namespace {

/// A step made of what the user did already: its first redo, at the push, has nothing
/// left to do.
class UserStep : public QUndoCommand {
public:
    UserStep(ObjectUndoStack& stack, const QString& name) : m_stack(stack) { setText(name); }

    void redo() final {
        if (std::exchange(m_pushed, false))
            return;
        put(false);
    }
    void undo() final { put(true); }

protected:
    virtual void put(bool before) = 0;
    ObjectEditorWindow& window() const { return m_stack.window(); }

private:
    ObjectUndoStack& m_stack;
    bool m_pushed = true;
};

class PartStep : public UserStep {
public:
    PartStep(ObjectUndoStack& stack, const QString& name, ObjectPart before, ObjectPart after)
        : UserStep(stack, name), m_before(std::move(before)), m_after(std::move(after)) {}

protected:
    void put(bool before) override { window().applyPart(before ? m_before : m_after); }

private:
    ObjectPart m_before;
    ObjectPart m_after;
};

/// The ids of box steps; each box has its own, so that only its own edits merge.
constexpr int kFirstBoxId = 1;

class BoxStep : public UserStep {
public:
    BoxStep(ObjectUndoStack& stack, const QString& name, int field, QString before, QString typed)
        : UserStep(stack, name), m_field(field), m_before(std::move(before)),
          m_after(std::move(typed)) {}

    int id() const override { return kFirstBoxId + m_field; }
    bool mergeWith(const QUndoCommand* other) override {
        if (other->id() != id())
            return false;
        m_after = static_cast<const BoxStep*>(other)->m_after;
        // Typed back to what it held: no step is left.
        setObsolete(m_after == m_before);
        return true;
    }

    int field() const { return m_field; }
    void noteLineAdded() { m_lineAdded = true; }

protected:
    void put(bool before) override {
        window().retype(m_field, before ? m_before : m_after, before && m_lineAdded);
    }

private:
    int m_field;
    /// The box had no line before this step: leaving it gave it one.
    bool m_lineAdded = false;
    QString m_before;
    QString m_after;
};

} // namespace

ObjectUndoStack::ObjectUndoStack(ObjectEditorWindow& window) : m_window(&window) {}

void ObjectUndoStack::pushPart(const QString& step, ObjectPart before, ObjectPart after) {
    push(new PartStep(*this, step, std::move(before), std::move(after)));
}

void ObjectUndoStack::noteLineAdded(int field) {
    if (index() == 0)
        return;
    // The stack gives its commands as const; the step is this stack's own.
    auto* last = dynamic_cast<BoxStep*>(const_cast<QUndoCommand*>(command(index() - 1)));
    if (last && last->field() == field)
        last->noteLineAdded();
}

void ObjectUndoStack::pushBoxEdit(const QString& step, int field, const QString& before,
                                  const QString& typed) {
    push(new BoxStep(*this, step, field, before, typed));
}

} // namespace velko
