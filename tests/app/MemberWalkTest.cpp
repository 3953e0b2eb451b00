// Calls every member that scripts can reach with what a careless or hostile script might pass: nothing, nil, values
// of the wrong type, extreme numbers and destroyed objects, on live objects, destroyed ones and none. Each call must
// end in its result or in a Lua error that names the member; none may crash the process or hang.

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

#include "engine/base/Error.h"
#include "engine/base/ScopeExit.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "support/ClientTest.h"

namespace {

using engine::ClassInfo;
using engine::Registry;
using engine::Type;
using engine::TypeKind;

/// Members that would end or harm the run on purpose, by qualified name, each with its reason. None does today:
/// quitting only asks the frame loop to stop, the scratch client's folders are temporary and its servers are local.
const std::map<std::string, std::string, std::less<>> kKeptOut = {};

/// Longer than any host call that rightly waits in the scratch client.
constexpr auto kCallTimeLimit = std::chrono::seconds(20);

// Writes a Lua string literal. Only the quote and the backslash are escaped, so a"b becomes
// "a\"b"; a line break in the text would end the literal early and spoil the chunk, which the
// names passed here must not contain.
std::string Quoted(std::string_view text) {
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

/// A parameter for the walker: its kind in a letter, then the class that it names, if any.
std::string Describe(const Type& type) {
  // The walker's plausible() reads the first letter to choose an argument and takes the rest as a
  // class name, to look up an object it has met or the values of an enumeration. A new letter
  // needs a branch there, or the argument becomes nil. Float and Double share a letter, as do the
  // two kinds of text and the two kinds of reference, because the walker treats them alike.
  switch (type.kind) {
    case TypeKind::Bool:
      return "b";
    case TypeKind::Integer:
      return "i";
    case TypeKind::Float:
    case TypeKind::Double:
      return "f";
    case TypeKind::Text:
    case TypeKind::TextView:
      return "s";
    case TypeKind::Enum:
      return "e" + type.GetClass().name;
    case TypeKind::Struct:
      return "S" + type.GetClass().name;
    case TypeKind::Object:
      // This has to be tested before the general case, since a parameter that takes a class is of
      // kind Object too. For "T" the walker passes the class it is walking instead of an object
      // from its pool.
      if (&type.GetClass() == &engine::ClassOf<ClassInfo>()) return "T";
      return "O" + type.GetClass().name;
    case TypeKind::Handle:
    case TypeKind::Ref:
      return "o" + type.GetClass().name;
    case TypeKind::List:
      return "l";
    case TypeKind::Map:
      return "m";
    case TypeKind::Callback:
      return "c";
    case TypeKind::Any:
      return "a";
    case TypeKind::Rest:
      return "r";
    default:
      return "n";
  }
}

std::string Parameters(const engine::MethodInfo& method) {
  std::string list = "{";
  for (const engine::Parameter& parameter : method.signature->parameters) {
    // Out parameters are left out because the script passes nothing for them, so positions in this
    // list are positions in the Lua call. An integer and a bool give {"i","b",}; Lua allows the
    // last comma.
    if (parameter.passing != engine::Parameter::Out) list += Quoted(Describe(*parameter.type)) + ",";
  }
  return list + "}";
}

bool IsKeptOut(const ClassInfo& info, std::string_view member) {
  // The key is the declaring class and the member, joined by a dot. For an inherited member the
  // callers therefore pass the base that declares it, and one entry keeps it out on subclasses as
  // well.
  return kKeptOut.contains(info.name + "." + std::string(member));
}

bool IsNumber(const Type& type) {
  // Enumerations count as numbers here because scripts write them as numbers, so a value outside
  // their list can be left in such a field too.
  return type.kind == TypeKind::Integer || type.kind == TypeKind::Float || type.kind == TypeKind::Double ||
         type.kind == TypeKind::Enum;
}

/// A field where a number or an object could be left that the class's methods and frames then trust.
bool IsPoisonable(const engine::FieldInfo& field) {
  const TypeKind kind = field.type->kind;
  return !field.isPrivate && field.CanWrite() && !IsKeptOut(*field.owner, field.name) &&
         (IsNumber(*field.type) || kind == TypeKind::Handle || kind == TypeKind::Ref);
}

// The walker takes the second entry of a poison for "number" and the third, a destroyed object or
// component, for anything else.
const char* PoisonKind(const engine::FieldInfo& field) { return IsNumber(*field.type) ? "number" : "object"; }

/// What the walker needs to know of a class, as a Lua table.
std::string PlanOf(const ClassInfo& info) {
  // The plan is built as Lua source. The braces opened in one piece are closed by a later one, so
  // a piece that is moved or dropped has to keep them balanced.
  std::string plan = "{name=" + Quoted(info.name) + ",path={";
  size_t start = 0;
  // Splits the name at dots and plus signs; the walker then descends from Host part by part. The
  // loop runs one step past the end so that the last part is added too: "A.B+C" gives "A", "B" and
  // "C".
  for (size_t i = 0; i <= info.name.size(); ++i) {
    if (i < info.name.size() && info.name[i] != '.' && info.name[i] != '+') continue;
    plan += Quoted(std::string_view(info.name).substr(start, i - start)) + ",";
    start = i + 1;
  }
  plan += "},lineage={";
  // The walker files an object it meets under each of these names, so that a parameter of a base
  // type can be given an object of a subclass.
  for (const ClassInfo* level : info.lineage) plan += Quoted(level->name) + ",";
  plan += "}";
  // The first test that holds wins, and the order matters: a component may also be constructible,
  // but it must be made by adding it to a scene object. For "hostmade" the walker calls back into
  // the registry, and for "none" it can only use an object that some other member has returned.
  const char* kind = info.IsEnum()                                                         ? "enum"
                     : !info.IsObject()                                                    ? "struct"
                     : info.IsA(engine::ClassOf<engine::SceneObject>())                    ? "scene"
                     : info.IsA(engine::ClassOf<engine::Component>())                      ? "component"
                     : info.isConstructible && (info.create || !info.constructors.empty()) ? "constructible"
                     : info.create                                                         ? "hostmade"
                                                                                           : "none";
  plan += ",kind=" + Quoted(kind) + ",values={";
  for (const auto& [constantName, constant] : info.constants) {
    // Only enumerations list values. The walker passes each of them to each parameter of that
    // type, since each may lead into another branch.
    if (info.IsEnum() && constant.IsNumber()) plan += std::to_string(constant.AsInt64()) + ",";
  }
  plan += "}";
  plan += ",constructors={";
  for (const auto& constructor : info.constructors) plan += Parameters(*constructor) + ",";
  plan += "},statics={";
  // One pass over the methods fills two lists: statics go straight into the plan, whose list is
  // still open, and instance methods gather here until that list is closed.
  std::string methods = ",methods={";
  for (const auto& method : info.ownMethods) {
    if (method->isPrivate || IsKeptOut(info, method->name)) continue;
    (method->isStatic ? plan : methods) += "{" + Quoted(method->name) + "," + Parameters(*method) + "},";
  }
  plan += "}" + methods + "}";
  std::string fields = ",fields={";
  plan += ",staticFields={";
  for (const auto& field : info.ownFields) {
    if (field->isPrivate || IsKeptOut(info, field->name)) continue;
    (field->isStatic ? plan : fields) += Quoted(field->name) + ",";
  }
  plan += "}" + fields + "}";

  // What the bases declare, for their overrides in this class.
  plan += ",inheritedMethods={";
  for (const ClassInfo* base : info.lineage) {
    // The lineage holds the class itself as well; its own methods are in the plan already, so the
    // loop stops when it gets there.
    if (base == &info) break;
    for (const auto& method : base->ownMethods) {
      // Only names are compared: once the class declares a method of that name, the base's
      // overloads are left out of this list, whatever their parameters. If two bases declare the
      // same name, both are listed.
      const auto hides = [&](const auto& own) { return own->name == method->name; };
      if (method->isStatic || method->isPrivate || IsKeptOut(*base, method->name) ||
          std::ranges::any_of(info.ownMethods, hides)) {
        continue;
      }
      // The third entry names the declaring base, whose plan the walker uses to label the call,
      // while the object is one of this class.
      plan += "{" + Quoted(method->name) + "," + Parameters(*method) + "," + Quoted(base->name) + "},";
    }
  }
  plan += "},poisonable={";
  // This list includes inherited fields, as a method of the class may rely on a number that its
  // base holds. The statics below come from the class's own fields alone, so that each static is
  // poisoned with the class that declares it.
  for (const engine::FieldInfo* field : info.fields) {
    if (!field->isStatic && IsPoisonable(*field))
      plan += "{" + Quoted(field->name) + "," + Quoted(PoisonKind(*field)) + "},";
  }
  plan += "},staticPoisonable={";
  for (const auto& field : info.ownFields) {
    if (field->isStatic && IsPoisonable(*field))
      plan += "{" + Quoted(field->name) + "," + Quoted(PoisonKind(*field)) + "},";
  }
  plan += "},inheritedFields={";
  for (const engine::FieldInfo* field : info.fields) {
    // Own fields are already in the plan. What is left are fields of the bases, which an object of
    // this class may reach through another path.
    if (field->owner == &info || field->isStatic || field->isPrivate || IsKeptOut(*field->owner, field->name)) continue;
    plan += "{" + Quoted(field->name) + "," + Quoted(field->owner->name) + "},";
  }
  // The first brace closes the inherited fields, the second the whole plan.
  return plan + "}}";
}

/// The call under way, for a report of a crash; written before each call, read only when the process dies.
char currentCall[512] = "the walk's start";

// May run inside a signal handler, so it uses just write and a bounded strnlen on a fixed buffer:
// allocating or formatting could block on a lock that the interrupted code holds. It also reads
// the buffer without the watchdog's mutex, for the same reason. Failed writes are ignored because
// the process is dying anyway.
void SayWhichCall() {
  const char prefix[] = "\nthe member walk died in: ";
  [[maybe_unused]] ssize_t written = write(STDERR_FILENO, prefix, sizeof prefix - 1);
  written = write(STDERR_FILENO, currentCall, strnlen(currentCall, sizeof currentCall));
  written = write(STDERR_FILENO, "\n", 1);
}

/// While it lives, a crash also names the call under way. The sanitizers report what they catch themselves and then
/// call back; the signals are for the rest.
class CrashReport {
 public:
  CrashReport() {
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_death_callback(SayWhichCall);
    // AddressSanitizer installs handlers of its own for memory faults. Replacing those would lose
    // its report, so only the abort is taken here.
    const std::initializer_list<int> signals = {SIGABRT};
#else
    const std::initializer_list<int> signals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
#endif
    for (const int signal : signals) {
      // A lambda without captures converts to the plain function pointer that std::signal takes.
      // The handler can therefore reach only globals, which is why the label of the current call
      // is one.
      previous_.emplace_back(signal, std::signal(signal, [](int number) {
                               SayWhichCall();
                               // With the default action back in place, raising the signal again
                               // ends the process by that same signal, so whoever started the test
                               // still sees how it died.
                               std::signal(number, SIG_DFL);
                               std::raise(number);
                             }));
    }
  }
  // A copy would hold the same list of handlers and put them back a second time, possibly while
  // the first is still in use.
  CrashReport(const CrashReport&) = delete;
  ~CrashReport() {
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_death_callback(nullptr);
#endif
    // Each signal was replaced once, so the order in which the old handlers return does not
    // matter.
    for (const auto& [signal, handler] : previous_) std::signal(signal, handler);
  }

 private:
  std::vector<std::pair<int, void (*)(int)>> previous_;
};

/// Ends the process when one call takes longer than the limit: a hang cannot be undone from inside.
class Watchdog {
 public:
  Watchdog() : thread_([this] { Watch(); }) {}
  ~Watchdog() {
    {
      // Setting the flag under the mutex keeps the change from falling between the watcher's look
      // at it and its going to sleep, where the notification would be lost and the join would wait
      // out the 200 ms.
      const std::lock_guard lock(mutex_);
      done_ = true;
    }
    wake_.notify_one();
    // The thread has to be joined: destroying a std::thread that is still joinable terminates the
    // program.
    thread_.join();
  }

  // Called before a call starts, so it is the next note that ends the timing of the previous one.
  // The measured time thus includes what the walker does between the two.
  void Note(std::string_view call) {
    const std::lock_guard lock(mutex_);
    const auto now = std::chrono::steady_clock::now();
    if (now - since_ > longest_) {
      longest_ = now - since_;
      longestCall_ = call_;
    }
    // The view points into text that belongs to the caller and may be gone after the return, hence
    // the two copies: one for the watcher and one that a crash can read without a lock or a string
    // object.
    call_.assign(call);
    // The buffer holds 512 bytes, so a longer label is cut to 511 and the last byte is left for
    // the terminating zero.
    const size_t size = std::min(call.size(), sizeof currentCall - 1);
    std::memcpy(currentCall, call.data(), size);
    currentCall[size] = 0;
    // This also starts the time limit afresh. A long series of short calls never trips it, while a
    // single call that does not return does.
    since_ = now;
  }

  /// The call that took longest so far, and its seconds.
  std::pair<std::string, double> Longest() {
    const std::lock_guard lock(mutex_);
    return {longestCall_, std::chrono::duration<double>(longest_).count()};
  }

 private:
  // Runs on its own thread, since a thread that hangs cannot report itself. It looks about five
  // times a second, so a hang is noticed between 20 and roughly 20.2 seconds after its note. The
  // wait returns true only once done_ is set, which ends the loop.
  void Watch() {
    std::unique_lock lock(mutex_);
    while (!wake_.wait_for(lock, std::chrono::milliseconds(200), [&] { return done_; })) {
      // The wait has taken the mutex again by the time it returns, so the start time and the label
      // read here belong to the same call.
      if (std::chrono::steady_clock::now() - since_ < kCallTimeLimit) continue;
      std::fprintf(stderr, "\nhung: %s has not returned after %lld seconds\n", call_.c_str(),
                   static_cast<long long>(kCallTimeLimit.count()));
      std::fflush(stderr);
      // The abort raises SIGABRT, so a living CrashReport names the call as well. Its handler
      // takes no lock, which matters because the mutex is held here.
      std::abort();
    }
  }

  // Guards all the fields below but the condition variable and the thread. The global buffer is
  // written under it too, but read without it when the process dies.
  std::mutex mutex_;
  std::condition_variable wake_;
  std::string call_ = "the walk's start";
  std::chrono::steady_clock::time_point since_ = std::chrono::steady_clock::now();
  // Zero, so the first note already replaces it with the time since the watchdog was made.
  std::chrono::steady_clock::duration longest_{};
  std::string longestCall_;
  bool done_ = false;
  // Declared last because members are built in the order of their declaration: the thread starts
  // to use the mutex, the flag and the start time at once, so these must exist before it.
  std::thread thread_;
};

/// The walker. Its chunk takes the plans and two host functions, and returns the functions that walk one class.
constexpr std::string_view kWalker = R"lua(
local plans, note, make = ...
local engine = Host.engine
local SceneObject = engine.SceneObject
local IsNull = Host.HostObjectExtention.IsNull
-- Structs are never destroyed.
local function isNull(value)
  local ok, null = pcall(IsNull, value)
  return ok and null
end
local unpack, pcall, type, tostring = table.unpack, pcall, type, tostring

local counts = {classes = 0, members = 0, calls = 0, errors = 0, unnamed = 0, limited = 0, unreached = 0, exhausting = 0}
local unnamed, unreachedNames, exhausting, missing = {}, {}, {}, {}

-- A call may run this many thousand Lua instructions, in callbacks and scripts that it runs.
local kMostThousands, thousands = 20000, 0
local function limit()
  thousands = thousands + 1
  if thousands > kMostThousands then
    thousands = 0
    error("the call ran too long", 2)
  end
end
debug.sethook(limit, "", 1000)

-- An error that a script raised reaches the caller as it is, through the host calls between: it names its chunk
-- and line instead of the member.
local function isScriptError(message)
  local chunk = message:match("^([^\n]-):%d+: ")
  return chunk ~= nil and chunk ~= "member walk"
end

local kCallbackFailure = "a hostile callback failed"

-- Every call the walk makes goes through here; `owner` is what its error must name.
local function try(label, owner, f, ...)
  note(label)
  thousands = 0
  counts.calls = counts.calls + 1
  local ok, result = pcall(f, ...)
  if ok then return true, result end
  counts.errors = counts.errors + 1
  local message = tostring(result)
  if message:find("bad_alloc", 1, true) then
    counts.exhausting = counts.exhausting + 1
    if #exhausting < 40 then exhausting[#exhausting + 1] = label end
  elseif message:find("the call ran too long", 1, true) then
    counts.limited = counts.limited + 1
  elseif message:find(kCallbackFailure, 1, true) then
    -- The walk's own callback failed, and its error came through the host as it is.
  elseif owner and not message:find(owner, 1, true) and not isScriptError(message) then
    counts.unnamed = counts.unnamed + 1
    if #unnamed < 40 then unnamed[#unnamed + 1] = label .. ": " .. message end
  end
  return false, result
end

local function classOf(plan)
  local value = Host
  for _, part in ipairs(plan.path) do
    value = value[part]
    if value == nil then return nil end
  end
  return value
end

local root = SceneObject("member walk")
local function child(name)
  local object = SceneObject(name)
  object.transform:SetParent(root.transform, false)
  return object
end

local function noop() end
local deadObject = SceneObject("destroyed")
local deadComponent = SceneObject("destroyed holder"):AddComponent("engine.Camera")
SceneObject.DestroyImmediate(deadObject)
SceneObject.DestroyImmediate(deadComponent.sceneObject)
local foreign = child("foreign")
local NIL = {}

-- The object that the walk calls a member on, which a hostile callback destroys, whenever the host calls it.
local victim
local function destroyVictim()
  local target = victim
  if target == nil or target == NIL or isNull(target) then return end
  local ok, holder = pcall(function() return target.sceneObject end)
  pcall(SceneObject.DestroyImmediate, ok and holder or target)
end
local function fail() error(kCallbackFailure, 0) end

-- The call under way, which a hostile callback makes again from inside: a host that walks its handlers while one
-- of them adds another must not trip over it.
local current = {n = 0}
local reentries = 0
local function reenter()
  if reentries >= 3 or current.f == nil then return end
  reentries = reentries + 1
  pcall(current.f, unpack(current, 1, current.n))
  reentries = reentries - 1
end

local hostile = {
  {"nil", NIL}, {"a string", "x"}, {"a table", {1, "x", key = true}}, {"a boolean", true}, {"a function", noop},
  {"a failing function", fail}, {"a function that destroys the object", destroyVictim},
  {"a function that makes the call again", reenter},
  {"text that is not UTF-8", "\0\xff\xfe\xc3("}, {"a long text", string.rep("x", 65536)},
  {"a struct", engine.Vector3(1, 2, 3)}, {"another object", foreign}, {"a destroyed object", deadObject},
  {"a destroyed component", deadComponent}, {"0", 0}, {"-1", -1}, {"2^31", 2147483648}, {"-2^31-1", -2147483649},
  {"2^31-1", 2147483647}, {"-2^31", -2147483648}, {"2^53", 2.0 ^ 53}, {"1e308", 1e308}, {"-1e308", -1e308},
  {"inf", math.huge}, {"-inf", -math.huge}, {"nan", 0 / 0}, {"0.5", 0.5}, {"maxinteger", math.maxinteger},
  {"mininteger", math.mininteger},
}

local plansByName = {}
for _, plan in ipairs(plans) do plansByName[plan.name] = plan end

-- One object of each class that the walk has met, under its own class and each base.
local pool = {}
local function remember(object)
  if type(object) ~= "userdata" or isNull(object) then return end
  local ok, class = pcall(function() return object:GetType() end)
  local plan = ok and class and plansByName[engine.Type.NameOf(class)]
  if not plan then return end
  for _, name in ipairs(plan.lineage) do
    if pool[name] == nil or isNull(pool[name]) then pool[name] = object end
  end
end

local function usable(name)
  local object = pool[name]
  if object ~= nil and not isNull(object) then return object end
end

local function plausible(parameter, class)
  local kind = parameter:sub(1, 1)
  if kind == "b" then return false end
  if kind == "i" or kind == "e" or kind == "f" or kind == "a" then return 0 end
  if kind == "s" then return "" end
  if kind == "S" or kind == "l" or kind == "m" then return {} end
  if kind == "c" then return noop end
  if kind == "T" then return class end
  if kind == "O" or kind == "o" then return usable(parameter:sub(2)) end
  return nil
end

-- Calls `call(label, count, arguments...)` with no arguments, plausible ones, and each hostile value in each place.
local function eachArgumentSet(parameters, class, call)
  local count = #parameters
  if parameters[count] == "r" then count = count - 1 end
  call("none", 0)
  if count == 0 then return end
  local base = {}
  for i = 1, count do base[i] = plausible(parameters[i], class) end
  call("plausible", count, unpack(base, 1, count))
  -- Each member of an enumeration may lead somewhere else.
  for i = 1, count do
    local enum = parameters[i]:sub(1, 1) == "e" and plansByName[parameters[i]:sub(2)]
    for _, value in ipairs(enum and enum.values or {}) do
      local arguments = {unpack(base, 1, count)}
      arguments[i] = value
      call(enum.name .. " " .. value .. " as #" .. i, count, unpack(arguments, 1, count))
    end
  end
  for i = 1, count do
    for _, entry in ipairs(hostile) do
      local arguments = {unpack(base, 1, count)}
      if entry[2] ~= NIL then arguments[i] = entry[2] else arguments[i] = nil end
      call(entry[1] .. " as #" .. i, count, unpack(arguments, 1, count))
    end
  end
end

local containerCalls = {"Add", "Insert", "RemoveAt", "Remove", "IndexOf", "Contains", "Get", "ContainsKey",
                        "Invoke", "IsEmpty", "Keys", "ToTable", "Clear"}

-- A list, map or event that a field gives: its operations with hostile keys, indices and elements.
local function walkContainer(label, value)
  if type(value) ~= "userdata" or not pcall(function() return value.Count end) then return end
  for _, entry in ipairs(hostile) do
    local v = entry[2] ~= NIL and entry[2] or nil
    try(label .. "[" .. entry[1] .. "]", nil, function() return value[v] end)
    try(label .. "[" .. entry[1] .. "] =", nil, function() value[v] = v end)
    for _, name in ipairs(containerCalls) do
      local ok, operation = pcall(function() return value[name] end)
      if ok and operation ~= nil then
        try(label .. ":" .. name .. "(" .. entry[1] .. ")", nil, operation, value, v, v)
      end
    end
  end
end

local function walkField(target, name, label, owner, writes)
  counts.members = counts.members + 1
  local ok, old = try(label .. " read", owner, function() return target[name] end)
  if ok then
    remember(old)
    walkContainer(label, old)
  end
  if not writes then return end
  for _, entry in ipairs(hostile) do
    local v = entry[2] ~= NIL and entry[2] or nil
    try(label .. " = " .. entry[1], owner, function() target[name] = v end)
  end
  if ok then try(label .. " restored", owner, function() target[name] = old end) end
end

local function walkMethod(plan, class, function_, name, parameters, self, selfLabel)
  -- An error names the method after the class that declares the overload that it tried.
  local owner = "." .. name .. ": "
  eachArgumentSet(parameters, class, function(set, count, ...)
    local label = plan.name .. "." .. name .. " on " .. selfLabel .. " with " .. set
    victim = self
    local ok, result
    if self == NIL then
      current = table.pack(...)
      current.f = function_
      ok, result = try(label, owner, function_, ...)
    else
      current = table.pack(self, ...)
      current.f = function_
      ok, result = try(label, owner, function_, self, ...)
    end
    if ok then remember(result) end
  end)
end

local walk = {}

-- Constructors, statics and static fields.
function walk:statics(index)
  local plan = plans[index]
  local class = classOf(plan)
  if class == nil then
    missing[#missing + 1] = plan.name
    return
  end
  counts.classes = counts.classes + 1
  if plan.kind == "enum" then return end
  local owner = plan.name
  counts.members = counts.members + #plan.constructors
  try(owner .. "() ", nil, class)
  for _, parameters in ipairs(plan.constructors) do
    eachArgumentSet(parameters, class, function(set, count, ...)
      try(owner .. "(" .. set .. ")", owner, class, ...)
    end)
  end
  for _, static in ipairs(plan.statics) do
    counts.members = counts.members + 1
    local ok, function_ = try(owner .. "." .. static[1], owner, function() return class[static[1]] end)
    if ok and function_ then walkMethod(plan, class, function_, static[1], static[2], NIL, "the class") end
  end
  for _, name in ipairs(plan.staticFields) do
    walkField(class, name, owner .. "." .. name, owner .. "." .. name, true)
  end
end

local function makeLive(plan, class)
  local kind = plan.kind
  local ok, object
  if kind == "struct" then
    ok, object = pcall(class)
  elseif kind == "scene" then
    ok, object = pcall(class, "walked " .. plan.name)
    if ok then object.transform:SetParent(root.transform, false) end
  elseif kind == "component" then
    ok, object = pcall(function() return child("walked " .. plan.name):AddComponent(class) end)
  elseif kind == "constructible" then
    ok, object = pcall(class)
  elseif kind == "hostmade" then
    ok, object = pcall(make, plan.name)
  end
  if ok and object ~= nil then return object end
  return usable(plan.name)
end

local function makeDestroyed(plan, class)
  if plan.kind ~= "scene" and plan.kind ~= "component" and plan.kind ~= "constructible" and plan.kind ~= "hostmade" then
    return nil
  end
  local object = makeLive(plan, class)
  if object == nil or object == pool[plan.name] then return nil end
  if plan.kind == "component" then
    pcall(SceneObject.DestroyImmediate, object.sceneObject)
  else
    pcall(SceneObject.DestroyImmediate, object)
  end
  if isNull(object) then return object end
end

local liveOf = {}

-- Methods and fields, on a live object, a destroyed one and none. False when there is no object yet; on the last
-- try, the class counts as one without an object.
function walk:instances(index, isLastTry)
  local plan = plans[index]
  local class = classOf(plan)
  if class == nil or plan.kind == "enum" or (#plan.methods == 0 and #plan.fields == 0) then return true end
  local live = makeLive(plan, class)
  if live == nil then
    if isLastTry then
      counts.unreached = counts.unreached + 1
      unreachedNames[#unreachedNames + 1] = plan.name
    end
    return false
  end
  if plan.kind ~= "struct" then
    remember(live)
    liveOf[plan.name] = live
  end
  local dead = makeDestroyed(plan, class)
  -- A hostile callback may have destroyed the live one.
  local function refresh()
    if not isNull(live) then return end
    local again = makeLive(plan, class)
    if again ~= nil and not isNull(again) then
      live = again
      liveOf[plan.name] = live
    end
  end
  local functions = {}
  for _, method in ipairs(plan.methods) do
    counts.members = counts.members + 1
    local ok, function_ = pcall(function() return live[method[1]] end)
    if ok and type(function_) == "function" then functions[method[1]] = function_ end
  end
  for _, method in ipairs(plan.methods) do
    local function_ = functions[method[1]]
    if function_ then
      refresh()
      walkMethod(plan, class, function_, method[1], method[2], live, "a live one")
      if dead ~= nil then walkMethod(plan, class, function_, method[1], method[2], dead, "a destroyed one") end
      walkMethod(plan, class, function_, method[1], method[2], nil, "none")
    end
  end
  for _, name in ipairs(plan.fields) do
    local owner = plan.name .. "." .. name
    refresh()
    walkField(live, name, owner .. " of a live one", owner, true)
    if dead ~= nil then walkField(dead, name, owner .. " of a destroyed one", owner, true) end
  end
  -- Keys that are no member's name, and Lua's operators.
  for _, receiver in ipairs({{live, "a live one"}, {dead, "a destroyed one"}}) do
    local object = receiver[1]
    if object ~= nil then
      local label = plan.name .. " " .. receiver[2]
      try(label .. " as text", nil, tostring, object)
      for _, entry in ipairs(hostile) do
        local v = entry[2] ~= NIL and entry[2] or nil
        try(label .. "[" .. entry[1] .. "]", nil, function() return object[v] end)
        try(label .. "[" .. entry[1] .. "] =", nil, function() object[v] = v end)
        try(label .. " == " .. entry[1], nil, function() return object == v end)
        for _, operate in ipairs({function(a, b) return a + b end, function(a, b) return a - b end,
                                  function(a, b) return a * b end, function(a, b) return a / b end}) do
          try(label .. " with " .. entry[1] .. " in arithmetic", nil, operate, object, v)
          try(entry[1] .. " with " .. label .. " in arithmetic", nil, operate, v, object)
        end
      end
      try("-" .. label, nil, function() return -object end)
    end
  end
  -- The binding checks the object the same way for every member; what differs on a subclass is its overrides.
  for _, method in ipairs(plan.inheritedMethods) do
    counts.members = counts.members + 1
    refresh()
    local ok, function_ = pcall(function() return live[method[1]] end)
    if ok and type(function_) == "function" then
      walkMethod(plansByName[method[3]], class, function_, method[1], method[2], live, "a live " .. plan.name)
    end
  end
  for _, field in ipairs(plan.inheritedFields) do
    -- A subclass's object names the field after its own class or the base's.
    refresh()
    walkField(live, field[1], field[2] .. "." .. field[1] .. " of a live " .. plan.name, "." .. field[1] .. ": ", true)
  end
  return true
end

local poisons = {
  {"0", 0, deadObject}, {"-1", -1, deadComponent}, {"2^31", 2147483648, deadObject},
  {"-2^31-1", -2147483649, deadComponent}, {"1e308", 1e308, deadObject}, {"-inf", -math.huge, deadComponent},
  {"inf", math.huge, deadObject}, {"nan", 0 / 0, deadComponent}, {"mininteger", math.mininteger, deadObject},
  {"maxinteger", math.maxinteger, deadComponent},
}
walk.poisonCount = #poisons
local saved

-- Leaves poison `step` in each of the `fields` of `target`, an object or a class, and calls each of the `methods`
-- once with plausible arguments; the frame that follows runs on it too. One step past the last puts the fields back.
local function poison(label, target, fields, methods, isStatic, class, step)
  if step == 1 then
    saved = {}
    for _, field in ipairs(fields) do
      local ok, value = pcall(function() return target[field[1]] end)
      if ok then saved[field[1]] = value end
    end
  end
  label = label .. " poisoned with "
  if step > #poisons then
    for _, field in ipairs(fields) do
      local value = saved[field[1]]
      try(label .. "its own values again", nil, function() target[field[1]] = value end)
    end
    return
  end
  local poison = poisons[step]
  for _, field in ipairs(fields) do
    local value = field[2] == "number" and poison[2] or poison[3]
    try(label .. poison[1] .. ": " .. field[1], nil, function() target[field[1]] = value end)
  end
  for _, list in ipairs(methods) do
    for _, method in ipairs(list) do
      local ok, function_ = pcall(function() return target[method[1]] end)
      local count = #method[2]
      if ok and type(function_) == "function" and method[2][count] ~= "r" then
        local arguments = {}
        for i = 1, count do arguments[i] = plausible(method[2][i], class) end
        if isStatic then
          try(label .. poison[1] .. ", then " .. method[1], nil, function_, unpack(arguments, 1, count))
        else
          try(label .. poison[1] .. ", then " .. method[1], nil, function_, target, unpack(arguments, 1, count))
        end
      end
    end
  end
end

-- Poisons the live object of the class. Says whether there was anything to do.
function walk:poison(index, step)
  local plan = plans[index]
  local live = liveOf[plan.name]
  if live == nil or #plan.poisonable == 0 or isNull(live) then return false end
  poison(plan.name, live, plan.poisonable, {plan.methods, plan.inheritedMethods}, false, classOf(plan), step)
  return true
end

-- The same for the static fields and the statics of the class.
function walk:poisonStatics(index, step)
  local plan = plans[index]
  local class = classOf(plan)
  if class == nil or #plan.staticPoisonable == 0 then return false end
  poison(plan.name, class, plan.staticPoisonable, {plan.statics}, true, class, step)
  return true
end

function walk.finish()
  debug.sethook()
  pool = {}
  pcall(SceneObject.DestroyImmediate, root)
  return counts, table.concat(unnamed, "\n"), table.concat(unreachedNames, " "), table.concat(exhausting, "\n"),
         table.concat(missing, " ")
end

return walk
)lua";

// The environment is prepared in the constructor because Boot reads it afterwards. The working
// folder belongs to the whole process, so tests that run later in the same program depend on its
// being put back.
class MemberWalk : public test::ClientTest {
 protected:
  MemberWalk() {
    // With the sample's Java side, the platform and SDK classes have objects to walk.
    environment.androidScript = test::SourceFolder() + "/sample/android.lua";
    // Folders that a member is given by a relative name are the scratch client's too.
    previousFolder_ = std::filesystem::current_path();
    std::filesystem::current_path(scratch_.Path());
  }
  // The body runs before the members are destroyed, so the process has left the scratch folder by
  // the time that folder is removed.
  ~MemberWalk() override { std::filesystem::current_path(previousFolder_); }

 private:
  test::TemporaryFolder scratch_;
  std::filesystem::path previousFolder_;
};

// Walks all registered classes in three passes. The first calls constructors, statics and static
// fields; the second makes an object of each class and tries its members on it, on a destroyed one
// and on none; the third leaves extreme values in fields and lets methods and frames run on them.
// The order counts: objects returned in one pass serve as arguments later, and the third pass uses
// the live objects that the second has kept. A crash or a hang ends the process, while other
// failures are gathered and checked at the end.
TEST_F(MemberWalk, EveryMemberTakesHostileArgumentsAsAnErrorAndNeverCrashesOrHangs) {
  Boot();
  const auto start = std::chrono::steady_clock::now();
  const std::vector<const ClassInfo*>& classes = Registry::Classes();
  // The plans keep the order of the registry's list, and the walker finds them by position. Lua
  // counts from 1, so the class at index 0 here is plan 1 there; the loops below run from 1 to
  // count for that reason.
  std::string plans = "return {";
  for (const ClassInfo* info : classes) plans += PlanOf(*info) + ",\n";
  plans += "}";
  const auto planTable = LuaEnv().DoString<engine::Ref<engine::LuaTable>>(plans, "plans");

  // Made after Boot, so the start of the client is not timed. It is declared before the crash
  // report and the callback that refers to it, and so outlives both.
  Watchdog watchdog;
  const CrashReport crashReport;
  // A member that a number makes allocate without bound fails here, instead of exhausting the machine.
  rlimit limit{};
  getrlimit(RLIMIT_AS, &limit);
  // Only the soft limit is lowered and the hard one stays as it is, so an ordinary process may
  // raise the limit back to this copy at the end.
  const rlimit before = limit;
  const engine::ScopeExit restore([&] { setrlimit(RLIMIT_AS, &before); });
#if !defined(__SANITIZE_ADDRESS__)
  // 4 << 30 is 4 GiB, or 4,294,967,296 bytes, which a 32-bit int could not hold; rlim_t makes the
  // shift wide enough. A sanitizer build reserves far more address space than this for its own
  // tables and could not run under the limit. An allocation that fails shows up in the walker as
  // bad_alloc and is counted as exhausting.
  limit.rlim_cur = std::min<rlim_t>(limit.rlim_max, rlim_t{4} << 30);
  setrlimit(RLIMIT_AS, &limit);
#endif
  const engine::Callback<void(std::string_view)> note = [&](std::string_view call) { watchdog.Note(call); };
  // Makes the objects of classes that scripts cannot construct but the host can, those with the
  // kind "hostmade". If it fails, the walker falls back on an object that it has met before.
  const engine::Callback<engine::Ref<engine::Object>(std::string_view)> make = [](std::string_view name) {
    return Registry::Get(name).Create();
  };
  // The chunk's name is part of the check: the walker takes an error that starts with another
  // chunk's name and line for one raised by a script, which need not name a member. A different
  // name here would make the walker excuse its own errors as well.
  const auto walk = LuaEnv().Load(kWalker, "member walk")->Call<engine::Ref<engine::LuaTable>>(planTable, note, make);

  const auto stepAndForget = [&] {
    // Calls may leave handlers, timers or changed components that act only in the next frame. This
    // label tells a crash or hang there apart from one in the last call.
    watchdog.Note("a frame after the walk's calls");
    Step();
    TakeError("");
    // The calls provoke errors on purpose, so the log would grow through the whole walk. What
    // counts is kept in the walker's own tables.
    ClearLog();
  };
  const int64_t count = static_cast<int64_t>(classes.size());
  for (int64_t i = 1; i <= count; ++i) {
    walk->CallMethod("statics", i);
    // Statics seldom need a frame of their own, so 16 classes share one: the steps come after
    // classes 16, 32, 48 and so on.
    if (i % 16 == 0) stepAndForget();
  }
  // Subclasses first, so that a base that nothing makes is walked on a subclass's object. A class whose objects
  // only a later class's member gives gets a second try.
  std::vector<int64_t> later;
  for (int64_t i = count; i >= 1; --i) {
    // False means that no object could be made or found yet. Enumerations, classes that are not
    // found under Host and classes without methods and fields give true, as there is nothing to
    // try again. The last argument keeps the failure out of the count for now.
    if (!walk->CallMethod<bool>("instances", i, false)) later.push_back(i);
    stepAndForget();
  }
  for (const int64_t i : later) {
    // By now the pool holds what the members of all the other classes have returned. If there is
    // still no object, the walker records the class as unreached, so the result is not needed
    // here.
    walk->CallMethod<bool>("instances", i, true);
    stepAndForget();
  }
  // The walker has ten sets of poison. Steps 1 to 10 each write one of them, and step 11 writes
  // back the values saved in step 1, which is why the loops go up to poisons + 1.
  const int64_t poisons = walk->Get<int64_t>("poisonCount");
  for (int64_t i = count; i >= 1; --i) {
    // The step runs only after a call that returned true, so a class with nothing to poison costs
    // one call and no frame. The loop also ends early when the object has died of an earlier step;
    // there is nothing left to restore then.
    for (int64_t step = 1; step <= poisons + 1 && walk->CallMethod<bool>("poison", i, step); ++step) stepAndForget();
    // Static fields outlive the walk of their class, so here the restoring step protects the
    // classes that follow: without it they would run on the poison of this one.
    for (int64_t step = 1; step <= poisons + 1 && walk->CallMethod<bool>("poisonStatics", i, step); ++step) {
      stepAndForget();
    }
  }
  // The function returns five values. The braces gather them into one list, read below by position
  // from 0: the counts, the unnamed errors, the unreached classes, the exhausting calls and the
  // classes not found. It also removes the instruction hook and destroys the objects under the
  // walk's root.
  const auto finish = LuaEnv().Load("local walk = ... return {walk.finish()}", "finish");
  const auto results = finish->Call<engine::ValueList>(walk);
  // Gives the destruction of those objects a frame to take effect while the watchdog and the crash
  // report still live. Its note also ends the timing of the last call.
  stepAndForget();
  const engine::Value& counts = results.at(0);
  const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // These figures are printed and not checked. Errors are the expected answer to most hostile
  // arguments, and a class without an object does not fail the test, so a drop in what the walk
  // reaches shows only here.
  std::printf(
      "member walk: %lld classes, %lld members, %lld calls, %lld errors (%lld over the instruction limit), "
      "%lld classes without an object, in %.1f s\n",
      static_cast<long long>(counts["classes"].AsInt64()), static_cast<long long>(counts["members"].AsInt64()),
      static_cast<long long>(counts["calls"].AsInt64()), static_cast<long long>(counts["errors"].AsInt64()),
      static_cast<long long>(counts["limited"].AsInt64()), static_cast<long long>(counts["unreached"].AsInt64()),
      seconds);
  const auto [longestCall, longestSeconds] = watchdog.Longest();
  std::printf("the longest call: %s, %.2f s\nclasses without an object: %s\n", longestCall.c_str(), longestSeconds,
              results.at(2).AsText().c_str());
  // The walker descends from Host along the parts of the class's name. A class listed here was not
  // found that way, so none of its members was called.
  EXPECT_EQ(results.at(4).AsText(), "") << "classes that are not under Host by their name";
  EXPECT_EQ(counts["exhausting"].AsInt64(), 0) << "calls that ran out of memory:\n" << results.at(3).AsText();
  // Errors raised by scripts, by the walk's own failing callback or by the instruction limit are
  // not counted, nor are calls made without a name to look for. The list stops at 40 entries while
  // the count goes on, so the two may differ.
  EXPECT_EQ(counts["unnamed"].AsInt64(), 0) << "errors that do not name their member:\n" << results.at(1).AsText();
}

}  // namespace
