#pragma once
// The description of one component type for scene files: its name, its fields and its
// operations callable by name. Component classes fill it in a static member
//
//   static void describe(fp::ComponentType<PullPin>& t);   // defined in PullPin.cpp:
//   t.field("openPos", &PullPin::openPos).field("objectsToEnable", &PullPin::objectsToEnable);
//   t.method("LoadLevel", &UiHandler::LoadLevel);
//
// which ComponentRegistry::add<T>() calls once.

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

#include "platform/data/FieldBinding.h"
#include "platform/data/MethodBinding.h"
#include "platform/data/ValueCodec.h"
#include "platform/scene/Component.h"

namespace fp {

class GameObject;

class ComponentTypeBase {
 public:
  ComponentTypeBase(std::string name, std::type_index type) : name_(std::move(name)), type_(type) {}
  virtual ~ComponentTypeBase() = default;
  ComponentTypeBase(const ComponentTypeBase&) = delete;
  ComponentTypeBase& operator=(const ComponentTypeBase&) = delete;

  const std::string& name() const { return name_; }
  std::type_index type() const { return type_; }

  virtual std::unique_ptr<Component> create() const = 0;
  // True for components of this type or of a type derived from it.
  virtual bool isInstance(const Component& c) const = 0;
  // The first live component of this type on `object`.
  Component* findOn(const GameObject& object) const;

  // Addresses stay valid for the registry's life.
  const FieldBinding* findField(std::string_view name) const;
  const MethodBinding* findMethod(std::string_view name) const;
  const std::deque<FieldBinding>& fields() const { return fields_; }
  const std::deque<MethodBinding>& methods() const { return methods_; }
  // A check of the whole component once its load is complete (every field set, every reference
  // read, the object placed in its scene); it reports through ctx.fail. Null when there is none.
  using Check = std::function<void(const Component&, LoadContext&)>;
  const Check& check() const { return check_; }

 protected:
  void addField(FieldBinding field);
  void addMethod(MethodBinding method);
  // The last field added takes only numbers within `range`, in lists too. Numbers beyond what a
  // file may hold at all are left to the field's reader, which names the entry.
  void limitLastField(NumberRange range);
  void setCheck(Check check) { check_ = std::move(check); }

 private:
  std::string name_;
  std::type_index type_;
  std::deque<FieldBinding> fields_;
  std::deque<MethodBinding> methods_;
  Check check_;
};

template <class T> class ComponentType : public ComponentTypeBase {
  static_assert(std::is_base_of_v<Component, T>);

 public:
  explicit ComponentType(std::string name) : ComponentTypeBase(std::move(name), typeid(T)) {}

  // A setting read from files under `name`; absent from a file, it keeps the class's default.
  template <class F> ComponentType& field(std::string_view name, F T::*member) {
    FieldBinding b;
    b.name = std::string(name);
    b.hasRefs = ValueCodec<F>::kHasRefs;
    b.read = [member](Component& c, const Json& value, LoadContext& ctx) {
      return ValueCodec<F>::read(value, static_cast<T&>(c).*member, ctx);
    };
    addField(std::move(b));
    return *this;
  }

  // For the field just added: a size or radius, which a negative value would turn inside out.
  ComponentType& nonNegative() { return range({0, detail::kMaxFileNumber}); }
  // For the field just added: only numbers within `r` (each number of a list or vector).
  ComponentType& range(NumberRange r) {
    limitLastField(r);
    return *this;
  }
  // A check of the whole component after its load (see ComponentTypeBase::check), for rules that
  // join several values: where a collider's shape lands once its object is placed.
  ComponentType& check(std::function<void(const T&, LoadContext&)> fn) {
    setCheck([fn = std::move(fn)](const Component& c, LoadContext& ctx) { fn(static_cast<const T&>(c), ctx); });
    return *this;
  }

  // Operations that scene files bind by name (BoundCall), with the argument the file gives.
  ComponentType& method(std::string_view name, void (T::*fn)()) {
    return bind(name, MethodArgKind::None, [fn](T& t, const MethodArg&) { (t.*fn)(); });
  }
  ComponentType& method(std::string_view name, void (T::*fn)(int)) {
    return bind(name, MethodArgKind::Int, [fn](T& t, const MethodArg& a) { (t.*fn)(std::get<int>(a)); });
  }
  ComponentType& method(std::string_view name, void (T::*fn)(float)) {
    return bind(name, MethodArgKind::Float, [fn](T& t, const MethodArg& a) { (t.*fn)(std::get<float>(a)); });
  }
  ComponentType& method(std::string_view name, void (T::*fn)(bool)) {
    return bind(name, MethodArgKind::Bool, [fn](T& t, const MethodArg& a) { (t.*fn)(std::get<bool>(a)); });
  }
  ComponentType& method(std::string_view name, void (T::*fn)(std::string)) {
    return bind(name, MethodArgKind::String,
                [fn](T& t, const MethodArg& a) { (t.*fn)(std::get<std::string>(a)); });
  }
  ComponentType& method(std::string_view name, void (T::*fn)(const std::string&)) {
    return bind(name, MethodArgKind::String,
                [fn](T& t, const MethodArg& a) { (t.*fn)(std::get<std::string>(a)); });
  }

  std::unique_ptr<Component> create() const override { return std::make_unique<T>(); }
  bool isInstance(const Component& c) const override { return dynamic_cast<const T*>(&c) != nullptr; }

 private:
  template <class Fn> ComponentType& bind(std::string_view name, MethodArgKind kind, Fn fn) {
    MethodBinding m;
    m.name = std::string(name);
    m.arg = kind;
    m.call = [fn](Component& c, const MethodArg& a) { fn(static_cast<T&>(c), a); };
    addMethod(std::move(m));
    return *this;
  }
};

}  // namespace fp
