# The libraries under src/, lowest first. Each may include only from those before it.
set(VESK_LAYERS
    engine/base engine/reflect engine/scene engine/lua engine/web engine/content engine/window engine/render
    engine/ui engine/anim engine/physics engine/audio engine/video engine/java engine/js engine/flex
    framework net analytics assets luahost ui game minigames sdk/bridge sdk/client sdk/services reacthost platform app)

# Libraries that may use less than everything before them.
set(VESK_ONLY_analytics engine/base engine/web)

# Headers that only the files of their own folder may include: what lies behind a folder's public headers.
set(VESK_INTERNAL_HEADERS
    engine/scene/World.h engine/scene/RunningRoutine.h engine/scene/ComponentLookups.h engine/lua/Marshal.h
    engine/lua/Runtime.h engine/web/Transfer.h engine/content/Templates.h
    engine/anim/JsonFields.h engine/physics/BodyLifecycle.h)

# The layers that `layer` may use.
function(vesk_layers_below layer result)
  list(FIND VESK_LAYERS ${layer} index)
  list(SUBLIST VESK_LAYERS 0 ${index} below)
  if(DEFINED VESK_ONLY_${layer})
    set(below ${VESK_ONLY_${layer}})
  endif()
  set(${result} ${below} PARENT_SCOPE)
endfunction()
