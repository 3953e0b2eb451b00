// The runtime of the sample's pages. Import it before anything else: it gives the page its console, timers and
// bridge before React's scheduler looks for them.
import './globals.js';

export { NativeModules } from './bridge.js';
export { DeviceEventEmitter } from './globals.js';
export { Host } from './reflection.js';
export { AppRegistry, processColor } from './renderer.js';
export { Animated, Easing } from './animated.js';
export { Text } from './text.js';
export { Image } from './image.js';
export {
  ElsewhereView,
  Picker,
  ScrollView,
  Slider,
  Template,
  TextInput,
  Toggle,
  TouchableWithoutFeedback,
  Video,
  ViewShot,
  ask,
  command,
} from './widgets.js';

// The client's views, by the names of their managers.
export const View = 'ZevView';
export const Button = 'ZevButton';
