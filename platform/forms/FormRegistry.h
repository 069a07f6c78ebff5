#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

namespace plat::forms {

class Form;

// All windows of one program, each by its class name, with the routines that attach
// their behaviour. A program builds its registry in one place; its main() and every test
// fixture hand that same registry to the Application, so a window is made, wired and
// loaded the same way whether a user or a test touches it first (get<F>(), byName, a
// control path, a settings item).
//
//   plat::forms::FormRegistry windows;
//   windows.add<Calculator>("Calculator", &CalculatorHandlers::install)
//       .add<About>("About")
//       .wire<Calculator>(&MemoryKeys::install); // another subsystem's handlers, in order
//   app.setRegistry(windows);
//
// A window is made with its designed values, then each install routine runs on it in the
// order of the lines, then its Load handler.
class FormRegistry {
public:
    using Install = std::function<void(Form&)>;
    struct Entry {
        QString name; // the window's class name, as its FormDesign names it
        std::type_index type;
        std::function<std::unique_ptr<Form>()> make;
        std::vector<Install> installs;
    };

    // The window class F under its name, with the routine that wires it (if any).
    template <class F> FormRegistry& add(const QString& name, std::function<void(F&)> install = {}) {
        Entry& e = entry(std::type_index(typeid(F)));
        e.name = name;
        e.make = [] { return std::unique_ptr<Form>(new F()); };
        return wire<F>(std::move(install));
    }
    // One more routine that wires F, run after those of earlier lines.
    template <class F> FormRegistry& wire(std::function<void(F&)> install) {
        if (install)
            entry(std::type_index(typeid(F))).installs.push_back([install = std::move(install)](Form& f) {
                install(static_cast<F&>(f));
            });
        return *this;
    }

    // nullptr when the class or name (case-insensitive) is not registered.
    const Entry* byType(const std::type_index& type) const;
    const Entry* byName(const QString& name) const;
    const std::vector<Entry>& entries() const { return entries_; }

private:
    friend class Application;
    Entry& entry(const std::type_index& type);

    std::vector<Entry> entries_;
};

} // namespace plat::forms
