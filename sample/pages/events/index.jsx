// The valley's events: this season's festival tasks, each with a reward to claim, a countdown to the festival's
// end, and a word from the valley itself. The game opens it with the page service and hears of every claim.
import { AppRegistry, Button, DeviceEventEmitter, Host, Image, NativeModules, Text, View } from '../runtime/index.js';
import React, { useEffect, useState } from 'react';

const NIGHT = '#10142b';
const INK = '#1b2142';
const SLATE = '#2f3868';
const EMBER = '#f08a4b';
const GOLD = '#f5c76b';
const PARCHMENT = '#f7eedb';
const TEAL = '#4fc3b5';
const FROST = '#bcd8f0';

const FESTIVAL_SECONDS = 3 * 60 * 60 - 1;

const TASKS = [
  {
    id: 'lanterns',
    title: 'Light the lanterns',
    text: 'Carry a flame from the shrine to the twelve lanterns along the river road before the moon is high.',
    reward: '120 coins',
  },
  {
    id: 'harvest',
    title: 'Bring in the harvest',
    text: 'The orchard is heavy with fruit. Fill three baskets and leave one at the door of the old mill.',
    reward: 'a basket charm',
  },
  {
    id: 'songs',
    title: 'Sing at the bridge',
    text: 'Learn the two verses of the valley song and sing them where the travellers cross the water.',
    reward: 'a festival ribbon',
  },
];

function clock(seconds) {
  const two = (value) => String(value).padStart(2, '0');
  return `${two(Math.floor(seconds / 3600))}:${two(Math.floor(seconds / 60) % 60)}:${two(seconds % 60)}`;
}

// The valley's own clock, read from the game by reflection.
function valleyFrame() {
  try {
    return Host.get(null, 'engine.Time', 'frameCount');
  } catch (error) {
    return -1;
  }
}

// A narrow page shows each task by its title and reward alone.
function Task({ task, claimed, compact, onClaim }) {
  return (
    <View
      name={`Task-${task.id}`}
      style={{
        flexDirection: 'row',
        alignItems: 'center',
        padding: compact ? 10 : 14,
        marginBottom: 14,
        backgroundColor: claimed ? '#24305c' : SLATE,
        borderRadius: 18,
        borderWidth: 2,
        borderColor: claimed ? TEAL : '#f5c76b99',
      }}
    >
      <View style={{ width: 76, height: 76, borderRadius: 38, backgroundColor: NIGHT, alignItems: 'center', justifyContent: 'center' }}>
        <Image source="lantern" style={{ width: 64, height: 64 }} />
      </View>
      <View style={{ flex: 1, marginLeft: 16, marginRight: 16 }}>
        <Text style={{ fontSize: 24, color: PARCHMENT, fontStyle: 'bold' }}>{task.title}</Text>
        {compact ? null : <Text style={{ fontSize: 17, color: FROST, marginTop: 4, lineHeight: 22 }}>{task.text}</Text>}
        <Text style={{ fontSize: 17, color: FROST, marginTop: 6 }}>
          Reward: <Text style={{ color: GOLD, fontStyle: 'bold' }}>{task.reward}</Text>
        </Text>
      </View>
      <Button
        name={`Claim-${task.id}`}
        disabled={claimed}
        onClick={onClaim}
        style={{
          width: 132,
          height: 52,
          borderRadius: 26,
          backgroundColor: claimed ? TEAL : GOLD,
          alignItems: 'center',
          justifyContent: 'center',
        }}
      >
        <Text style={{ fontSize: 21, color: NIGHT, fontStyle: 'bold' }}>{claimed ? 'Claimed' : 'Claim'}</Text>
      </Button>
    </View>
  );
}

function Events({ props }) {
  // The game names its content server in the page's parameters; tonight's sky comes from there.
  const server = typeof props === 'string' && props.startsWith('http') ? props : null;
  const [sky, setSky] = useState("Tonight's sky is on its way from the valley's server...");
  const [left, setLeft] = useState(FESTIVAL_SECONDS);
  const [visits, setVisits] = useState(null);
  const [claimed, setClaimed] = useState({});
  const [word, setWord] = useState('The valley is quiet.');
  const [frame, setFrame] = useState(valleyFrame());
  const [picture, setPicture] = useState('loading the view...');
  const [compact, setCompact] = useState(false);

  useEffect(() => {
    // The page follows its parent's size: the client lays it out again, and tells it the size, "[width,height]".
    NativeModules.Common.enableWatchParent(false, true, true);
    const sizes = DeviceEventEmitter.addListener('ParentDimensions', (text) => setCompact(JSON.parse(text)[0] < 1100));
    const timer = setInterval(() => setLeft((seconds) => Math.max(0, seconds - 1)), 1000);
    const listener = DeviceEventEmitter.addListener('GameMessage', (text) => setWord(text));
    (async () => {
      const stored = await NativeModules.AsyncStorage.getItem('events.visits').catch(() => false);
      const count = (Number(stored) || 0) + 1;
      await NativeModules.AsyncStorage.setItem('events.visits', String(count));
      setVisits(count);
    })();
    return () => {
      clearInterval(timer);
      listener.remove();
      sizes.remove();
    };
  }, []);

  const claim = (task) => {
    setClaimed((before) => ({ ...before, [task.id]: true }));
    setFrame(valleyFrame());
    NativeModules.Common.sendMessageToHost(
      JSON.stringify({ action: 'claim', message: task.id, params: { reward: task.reward } }),
    );
  };
  const close = () => NativeModules.Common.close();
  const count = Object.keys(claimed).length;

  return (
    <View name="Events" style={{ flex: 1, backgroundColor: '#10142bf0', paddingHorizontal: 36, paddingVertical: 26 }}>
      <View style={{ flexDirection: 'row', alignItems: 'center' }}>
        <View style={{ flex: 1 }}>
          <Text style={{ fontSize: 42, color: GOLD, fontStyle: 'bold', fontFamily: 'Festival' }}>Lantern Festival</Text>
          <Text name="Countdown" style={{ fontSize: 20, color: FROST, marginTop: 4 }}>
            {`The lanterns go out in ${clock(left)}`}
          </Text>
        </View>
        <Button
          name="Close"
          onClick={close}
          style={{ width: 150, height: 52, borderRadius: 26, backgroundColor: INK, borderWidth: 2, borderColor: GOLD, alignItems: 'center', justifyContent: 'center' }}
        >
          <Text style={{ fontSize: 21, color: PARCHMENT }}>Close</Text>
        </Button>
      </View>
      <View style={{ flex: 1, flexDirection: 'row', marginTop: 22 }}>
        <View style={{ flex: 3 }}>
          {TASKS.map((task) => (
            <Task key={task.id} task={task} claimed={!!claimed[task.id]} compact={compact} onClaim={() => claim(task)} />
          ))}
        </View>
        <View
          name="Side"
          style={{ flex: 2, marginLeft: 22, marginBottom: 14, backgroundColor: INK, borderRadius: 22, borderWidth: 2, borderColor: '#f5c76b66', padding: 16 }}
        >
          <Image
            name="Valley"
            source="valley"
            resizeMode="cover"
            onLoad={(event) => setPicture(`${event.width} x ${event.height}`)}
            onError={(event) => setPicture(event.error)}
            style={{ height: compact ? 120 : 190 }}
          />
          <Text style={{ fontSize: 14, color: '#bcd8f099', marginTop: 4, textAlign: 'right' }}>{`the valley at harvest, ${picture}`}</Text>
          <Text style={{ fontSize: 20, color: PARCHMENT, marginTop: 12, lineHeight: 26 }}>
            Welcome back, <Text style={{ color: GOLD, fontStyle: 'bold' }}>traveller</Text>. This is visit{' '}
            <Text style={{ color: TEAL, fontStyle: 'bold' }}>{visits === null ? '...' : String(visits)}</Text>{' '}
            to the festival, and <Text style={{ color: EMBER }}>{`${count} of ${TASKS.length}`}</Text> rewards are yours.
          </Text>
          <Text style={{ fontSize: 17, color: FROST, marginTop: 12, lineHeight: 22 }}>{`From the valley: ${word}`}</Text>
          {server ? (
            <View style={{ flexDirection: 'row', alignItems: 'center', marginTop: 14 }}>
              <View style={{ width: 132, height: 74, padding: 3, backgroundColor: NIGHT, borderRadius: 12, borderWidth: 2, borderColor: '#bcd8f066' }}>
                <Image
                  name="Sky"
                  source={`${server}/pictures/winter.png`}
                  resizeMode="cover"
                  onLoad={(event) => setSky(`Tonight over the valley, fetched from the server (${event.width} x ${event.height}).`)}
                  onError={(event) => setSky(`The server's picture did not come: ${event.error}`)}
                  style={{ flex: 1 }}
                />
              </View>
              <Text style={{ flex: 1, marginLeft: 14, fontSize: 16, color: FROST, lineHeight: 21 }}>{sky}</Text>
            </View>
          ) : null}
          <View style={{ flex: 1 }} />
          <Text name="Frame" style={{ fontSize: 15, color: '#bcd8f099' }}>{`The valley's clock reads frame ${frame}.`}</Text>
        </View>
      </View>
    </View>
  );
}

AppRegistry.registerComponent('WexApp', () => Events);
