// Reaches the game's registered classes directly. Host objects come back as wrappers, which can be passed on to
// further calls; a failure on the host throws a ReflectionError.

function ask(request) {
  if (typeof reflect !== 'function') throw new Error('reflection is not available on this page');
  const answer = reflect(request);
  if (answer[0] instanceof Error) throw answer[0];
  return answer[0];
}

const types = new Map();

export const Host = {
  // A type for extraTypes and delegates: a class name, or int, long, float, double, bool, string, object.
  type(name) {
    if (!types.has(name)) types.set(name, Host.callStatic('reacthost.ReflectedType', 'ByName', [name]));
    return types.get(name);
  },
  callStatic(classPath, methodName, params = [], extraTypes = null) {
    return ask({ type: 'callInfo', callee: null, params, extraTypes, classPath, methodName });
  },
  call(object, classPath, methodName, params = [], extraTypes = null) {
    return ask({ type: 'callInfo', callee: object, params, extraTypes, classPath, methodName });
  },
  construct(classPath, params = [], extraTypes = null) {
    return ask({ type: 'constructorInfo', params, extraTypes, classPath });
  },
  get(object, classPath, fieldName) {
    return ask({ type: 'getFieldInfo', member: object, classPath, fieldName });
  },
  set(object, classPath, fieldName, value, extraType = null) {
    return ask({ type: 'setFieldInfo', member: object, value, extraType, classPath, fieldName });
  },
  // A host callback that runs fn; paramTypes are type names.
  delegate(classPath, paramTypes, fn) {
    const wrappers = paramTypes.map((name) => Host.type(name));
    if (typeof keep !== 'function') throw new Error('reflection is not available on this page');
    return ask({ type: 'createDelegate', paramTypes: wrappers, classPath, callId: keep(fn) });
  },
};
