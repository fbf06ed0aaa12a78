#pragma once

#include <QObject>
#include <QPointer>

// A delegate held weakly: a screen's delegate is another screen that may go away first. `get()` is
// nullptr once the delegate object was destroyed.
template <class Delegate> class PNPWeakDelegate {
public:
    PNPWeakDelegate() = default;

    template <class Object> void set(Object *delegate)
    {
        m_object = delegate;
        m_delegate = delegate;
    }
    void clear()
    {
        m_object = nullptr;
        m_delegate = nullptr;
    }

    Delegate *get() const { return m_object ? m_delegate : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    Delegate *operator->() const { return get(); }

private:
    QPointer<QObject> m_object;
    Delegate *m_delegate = nullptr;
};
