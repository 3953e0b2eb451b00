// The widgets of a page, each in a card that says what it last heard: a name field, a slider, a toggle, a season
// picker, a tap area, a keepsake card saved as a picture, a long list that scrolls, a video, and a note that the
// page puts under the game's own bar.
import {
  AppRegistry,
  Button,
  ElsewhereView,
  Image,
  NativeModules,
  Picker,
  ScrollView,
  Slider,
  Text,
  TextInput,
  Toggle,
  TouchableWithoutFeedback,
  Video,
  View,
  ViewShot,
} from '../runtime/index.js';
import React, { useEffect, useRef, useState } from 'react';

const NIGHT = '#10142b';
const INK = '#1b2142';
const SLATE = '#2f3868';
const GOLD = '#f5c76b';
const PARCHMENT = '#f7eedb';
const TEAL = '#4fc3b5';
const FROST = '#bcd8f0';

const SEASONS = ['Spring', 'Summer', 'Autumn', 'Winter'];
const ROWS = Array.from({ length: 200 }, (_, i) => i + 1);

function Card({ title, children, style }) {
  return (
    <View style={[{ backgroundColor: INK, borderRadius: 16, borderWidth: 2, borderColor: '#f5c76b66', padding: 10, marginBottom: 8 }, style]}>
      <Text style={{ fontSize: 15, color: GOLD, fontStyle: 'bold', marginBottom: 4 }}>{title}</Text>
      {children}
    </View>
  );
}

function Said({ name, children }) {
  return <Text name={name} style={{ fontSize: 16, color: FROST, marginTop: 6 }}>{children}</Text>;
}

function Action({ name, title, onClick, width = 120 }) {
  return (
    <Button
      name={name}
      onClick={onClick}
      style={{ width, height: 36, borderRadius: 18, backgroundColor: GOLD, alignItems: 'center', justifyContent: 'center', marginRight: 8 }}
    >
      <Text style={{ fontSize: 16, color: NIGHT, fontStyle: 'bold' }}>{title}</Text>
    </Button>
  );
}

function Widgets() {
  const [name, setName] = useState('');
  const [lanterns, setLanterns] = useState(3);
  const [music, setMusic] = useState(true);
  const [season, setSeason] = useState(0);
  const [taps, setTaps] = useState({ press: 0, long: 0, double: 0 });
  const [saved, setSaved] = useState(null);
  const [scrolled, setScrolled] = useState('The list has not moved.');
  const [video, setVideo] = useState({ source: null, state: 'waiting', time: 0 });
  const [elsewhere, setElsewhere] = useState('The note has not found the bar.');
  // The game's slot for the note, as big as it told us; the note fills it.
  const [slot, setSlot] = useState({ width: 300, height: 36 });
  const list = useRef(null);
  const player = useRef(null);
  const shot = useRef(null);

  useEffect(() => {
    // The video is one of the game's plain files, in its read-only folder.
    NativeModules.Common.getPersistentDatapath(2).then((folder) =>
      setVideo((was) => ({ ...was, source: `${folder}/video/Lantern.avi` })),
    );
  }, []);

  const save = async () => {
    setSaved({ path: null, text: 'Drawing the keepsake...' });
    try {
      const path = await shot.current.capture();
      setSaved({ path, text: `Saved ${path.slice(path.lastIndexOf('/') + 1)}` });
    } catch (error) {
      setSaved({ path: null, text: `The keepsake was not saved: ${error.message}` });
    }
  };
  const videoSaid = (state) => setVideo((was) => ({ ...was, state }));

  return (
    <View name="Widgets" style={{ flex: 1, backgroundColor: '#10142bf0', paddingHorizontal: 24, paddingVertical: 16 }}>
      <View style={{ flexDirection: 'row', alignItems: 'center', marginBottom: 10 }}>
        <Text style={{ flex: 1, fontSize: 34, color: GOLD, fontStyle: 'bold' }}>The valley's workshop</Text>
        <Action name="Close" title="Close" onClick={() => NativeModules.Common.close()} />
      </View>
      <View style={{ flex: 1, flexDirection: 'row' }}>
        <View style={{ flex: 1, marginRight: 12 }}>
          <Card title="Name">
            <View style={{ backgroundColor: SLATE, borderRadius: 8, paddingHorizontal: 10, height: 36, justifyContent: 'center' }}>
              <TextInput
                name="NameField"
                placeholder="Who are you?"
                characterLimit={16}
                onChangeText={setName}
                style={{ width: 260, height: 32, fontSize: 18, color: PARCHMENT }}
              />
            </View>
            <Said name="NameSaid">{name ? `Hello, ${name}!` : 'No one has given a name.'}</Said>
          </Card>
          <Card title="Lanterns">
            <Slider
              name="LanternSlider"
              minimumValue={0}
              maximumValue={10}
              whole
              value={lanterns}
              onValueChange={(value) => setLanterns(Math.round(value))}
              style={{ width: 300, height: 24 }}
            />
            <Said name="LanternSaid">{`${lanterns} of 10 lanterns lit`}</Said>
          </Card>
          <Card title="Music">
            <Toggle
              name="MusicToggle"
              isOn={music}
              label={{ text: 'Play the valley song', color: 0xfff7eedb, fontSize: 16 }}
              boxImage="box"
              markImage="mark"
              onValueChange={setMusic}
              style={{ width: 300, height: 26 }}
            />
            <Said name="MusicSaid">{music ? 'The song is playing.' : 'The valley is quiet.'}</Said>
          </Card>
          <Card title="Season">
            <Picker
              name="SeasonPicker"
              items={SEASONS}
              selected={season}
              captionTextSize={18}
              itemTextSize={18}
              itemHeight={30}
              listHeight={130}
              arrowImageSource="arrow"
              arrowSize={18}
              onValueChange={setSeason}
              style={{ width: 200, height: 34, backgroundColor: PARCHMENT }}
            />
            <Said name="SeasonSaid">{`The festival is in ${SEASONS[season]}.`}</Said>
          </Card>
          <Card title="Tap, hold or tap twice">
            <TouchableWithoutFeedback
              name="TapArea"
              onPress={() => setTaps((t) => ({ ...t, press: t.press + 1 }))}
              onLongPress={() => setTaps((t) => ({ ...t, long: t.long + 1 }))}
              onDoubleClick={() => setTaps((t) => ({ ...t, double: t.double + 1 }))}
              style={{ height: 40 }}
            >
              <View style={{ flex: 1, backgroundColor: SLATE, borderRadius: 8, raycastTarget: true, justifyContent: 'center', paddingLeft: 10 }}>
                <Text name="TapSaid" style={{ fontSize: 16, color: PARCHMENT }}>
                  {`${taps.press} taps, ${taps.double} double, ${taps.long} long`}
                </Text>
              </View>
            </TouchableWithoutFeedback>
          </Card>
        </View>
        <View style={{ flex: 1, marginRight: 12 }}>
          <Card title="A long list" style={{ flex: 1 }}>
            <ScrollView
              name="RowList"
              ref={list}
              scrollEventThrottle={1}
              onScroll={(event) => setScrolled(`Scrolled ${Math.round(event.contentOffset[1])} of ${Math.round(event.contentSize[1])}`)}
              style={{ flex: 1, backgroundColor: NIGHT, borderRadius: 8 }}
            >
              {ROWS.map((row) => (
                <View key={row} name={`Row-${row}`} style={{ height: 30, paddingLeft: 10, justifyContent: 'center', backgroundColor: row % 2 ? '#1b214200' : SLATE }}>
                  <Text style={{ fontSize: 16, color: row % 10 === 0 ? GOLD : FROST }}>{`Lantern ${row}`}</Text>
                </View>
              ))}
            </ScrollView>
            <View style={{ flexDirection: 'row', alignItems: 'center', marginTop: 8 }}>
              <Action name="ToTop" title="To the top" onClick={() => list.current.scrollToBegin({ animated: false })} />
              <Action name="ToEnd" title="To the end" onClick={() => list.current.scrollToEnd({ animated: true })} />
            </View>
            <Said name="ScrollSaid">{scrolled}</Said>
          </Card>
        </View>
        <View style={{ flex: 1 }}>
          <Card title="Keepsake">
            <ViewShot ref={shot} style={{ position: 'absolute', width: 240, height: 90 }}>
              <View style={{ flex: 1, backgroundColor: SLATE, borderRadius: 12, padding: 10, borderWidth: 3, borderColor: GOLD }}>
                <Text style={{ fontSize: 20, color: GOLD, fontStyle: 'bold' }}>{name || 'A traveller'}</Text>
                <Text style={{ fontSize: 15, color: PARCHMENT }}>{`lit ${lanterns} lanterns in ${SEASONS[season]}`}</Text>
              </View>
            </ViewShot>
            <Text style={{ fontSize: 14, color: FROST }}>A card with your name, drawn off the page.</Text>
            <View style={{ flexDirection: 'row', alignItems: 'center', minHeight: 76, marginTop: 4 }}>
              <Action name="Save" title="Save" onClick={save} />
              {saved && saved.path ? (
                <Image name="SavedPicture" source={`file://${saved.path}`} style={{ width: 192, height: 72 }} />
              ) : null}
            </View>
            <Said name="SaveSaid">{saved ? saved.text : 'Nothing kept yet.'}</Said>
          </Card>
          <Card title="The lantern's flight">
            {/* A frame of the pictures' own shape, 3 by 2, so that the video fills it without bars. */}
            <View style={{ alignSelf: 'center', padding: 3, borderWidth: 2, borderRadius: 8, borderColor: '#f5c76b66', backgroundColor: NIGHT }}>
              {video.source ? (
                <Video
                  name="LanternVideo"
                  ref={player}
                  source={video.source}
                  resizeMode={3}
                  freshRate={5}
                  onPlay={() => videoSaid('playing')}
                  onEnd={() => videoSaid('ended')}
                  onSeek={() => videoSaid('sought')}
                  onError={(event) => videoSaid(`failed: ${event.value || 'no reason'}`)}
                  onProgress={(event) => setVideo((was) => ({ ...was, time: event.currentTime }))}
                  style={{ width: 225, height: 150 }}
                />
              ) : (
                <View style={{ width: 225, height: 150 }} />
              )}
            </View>
            <View style={{ flexDirection: 'row', marginTop: 8 }}>
              <Action name="Play" title="Play" width={80} onClick={() => player.current.play()} />
              <Action name="Pause" title="Pause" width={80} onClick={() => player.current.pause()} />
              <Action name="Seek" title="Near the end" width={130} onClick={() => player.current.seek(2.5)} />
            </View>
            <Said name="VideoSaid">{`The video ${video.state}, at ${video.time.toFixed(1)} s.`}</Said>
          </Card>
          <Card title="Beyond the page">
            <ElsewhereView
              otherParentName="WidgetsSlot"
              onViewWithOtherParentLoadEnd={(event) => {
                setSlot({ width: Math.round(event.width), height: Math.round(event.height) });
                setElsewhere(`The note sits in the game's bar, in a slot of ${Math.round(event.width)} x ${Math.round(event.height)}.`);
              }}
              style={{ position: 'absolute', width: slot.width, height: slot.height }}
            >
              <View style={{ flex: 1, backgroundColor: TEAL, borderRadius: 8, justifyContent: 'center', paddingLeft: 10 }}>
                <Text name="ElsewhereNote" style={{ fontSize: 16, color: NIGHT, fontStyle: 'bold' }}>A note from the page</Text>
              </View>
            </ElsewhereView>
            <Said name="ElsewhereSaid">{elsewhere}</Said>
          </Card>
        </View>
      </View>
    </View>
  );
}

AppRegistry.registerComponent('WexApp', () => Widgets);
