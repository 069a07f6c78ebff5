#pragma once

#include "platform/forms/Form.h"

#include <vector>

namespace plat::forms {

// A control array as the window sees it: `Number(5)` is element 5. Elements come from the
// window's table (rows with the same name and an index) or from load() at run time.
// A missing element throws FormsError (the handler boundary reports it) from operator();
// at() gives nullptr instead.
template <class T> class ControlArray {
public:
    ControlArray(Form& form, QString name) : form_(&form), name_(std::move(name)) {}

    T& operator()(int index) const { return form_->template ctl<T>(name_, index); }
    T* at(int index) const { return dynamic_cast<T*>(form_->control(name_, index)); }
    bool exists(int index) const { return at(index) != nullptr; }
    std::vector<int> indexes() const { return form_->arrayIndexes(name_); }
    int count() const { return int(indexes().size()); }
    int lbound() const {
        auto i = indexes();
        return i.empty() ? 0 : i.front();
    }
    int ubound() const {
        auto i = indexes();
        return i.empty() ? -1 : i.back();
    }
    // Load feld(i): a new element made like the lowest one, hidden. False when it exists.
    bool load(int index) const { return form_->loadElement(name_, index); }
    // Unload feld(i): only elements made by load(); false otherwise.
    bool unload(int index) const { return form_->unloadElement(name_, index); }
    // Sets the same handler on every element; the handler gets the element's index.
    template <class Member, class H> void setAll(Member member, H handler) const {
        for (int i : indexes()) {
            T& c = (*this)(i);
            c.*member = [handler, i](auto&&... args) { handler(i, std::forward<decltype(args)>(args)...); };
        }
    }
    const QString& name() const { return name_; }

private:
    Form* form_;
    QString name_;
};

} // namespace plat::forms
