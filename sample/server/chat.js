// The chat server: one room, the village square, where two villagers answer whoever speaks.
'use strict';

const net = require('node:net');
const { Bodies } = require('./bodies');

const HEAD = Buffer.from([0x56, 0x34, 0x30, 0x11]);
const [COMMAND_AT, MODE_AT, LENGTH_AT, HEADER_BYTES] = [4, 8, 20, 24];
const [HEARTBEAT, JOIN, SAY] = [1, 2, 3];
const LARGEST_BODY = 64 << 10;
const SILENCE_MS = 60_000;
const THINKING_MS = 250;

const INNKEEPER = 'Marta';
const SMITH = 'Odo';

/** The first row that matches a line answers it. */
const ANSWERS = [
  [/\b(hello|hi|hey|greetings)\b/i, INNKEEPER, (name) => `Well met, ${name}. The stew is still warm.`],
  [/\b(sword|blade|armou?r|forge)\b/i, SMITH, () => 'A good sword is 120 gold, and not a coin less.'],
  [/\b(quest|work|job)\b/i, INNKEEPER, () => 'Something howls by the old mill. Take a lantern.'],
  [/\b(bye|farewell)\b/i, SMITH, (name) => `Keep your edge sharp, ${name}.`],
  [/(?:)/, SMITH, () => 'Hm. Ask Marta about work, or me about swords.'],
];

class Guest {
  name = null;
  #mode = 1;
  #held = Buffer.alloc(0);

  constructor(socket, bodies) {
    this.socket = socket;
    this.bodies = bodies;
  }

  send(command, value) {
    const body = this.bodies.encode(value, this.#mode);
    const header = Buffer.alloc(HEADER_BYTES);
    HEAD.copy(header);
    header.writeUInt32LE(command, COMMAND_AT);
    header.writeInt32LE(this.#mode, MODE_AT);
    header.writeUInt32LE(body.length, LENGTH_AT);
    this.socket.write(Buffer.concat([header, body]));
  }

  /** Yields the [command, value] of each frame that `bytes` complete; throws on a bad one. */
  *receive(bytes) {
    this.#held = Buffer.concat([this.#held, bytes]);
    while (this.#held.length >= HEADER_BYTES) {
      const frame = this.#held;
      const length = frame.readUInt32LE(LENGTH_AT);
      if (!HEAD.equals(frame.subarray(0, HEAD.length)) || length > LARGEST_BODY) throw new Error('a bad header');
      const end = HEADER_BYTES + length;
      if (frame.length < end) return;
      this.#held = frame.subarray(end);
      this.#mode = frame.readInt32LE(MODE_AT);
      yield [frame.readUInt32LE(COMMAND_AT), this.bodies.decode(frame.subarray(HEADER_BYTES, end), this.#mode)];
    }
  }
}

class Room {
  #members = new Set();

  handle(guest, command, value) {
    if (command === HEARTBEAT) {
      guest.send(HEARTBEAT, value);
    } else if (command === JOIN && typeof value.name === 'string') {
      guest.name = value.name;
      this.#members.add(guest);
      guest.send(JOIN, { members: [INNKEEPER, SMITH, ...Array.from(this.#members, ({ name }) => name)] });
      this.#say(INNKEEPER, `Welcome to the square, ${guest.name}!`);
    } else if (command === SAY && this.#members.has(guest) && typeof value.text === 'string') {
      this.#say(guest.name, value.text);
      const [, villager, answer] = ANSWERS.find(([pattern]) => pattern.test(value.text));
      setTimeout(() => this.#say(villager, answer(guest.name)), THINKING_MS);
    } else {
      throw new Error(`command ${command} is unknown or malformed`);
    }
  }

  leave(guest) {
    this.#members.delete(guest);
  }

  #say(from, text) {
    for (const member of this.#members) member.send(SAY, { from, text });
  }
}

exports.start = async (server) => {
  const bodies = new Bodies(server.settings.packetCipher);
  const room = new Room();

  const listener = net.createServer((socket) => {
    const guest = new Guest(socket, bodies);
    socket.setTimeout(SILENCE_MS, () => socket.destroy());
    socket.on('close', () => room.leave(guest));
    socket.on('error', (error) => console.error(`chat: ${error.message}`));
    socket.on('data', (bytes) => {
      try {
        for (const [command, value] of guest.receive(bytes)) room.handle(guest, command, value);
      } catch (error) {
        socket.destroy(error);
      }
    });
  });
  server.published.chatPort = await server.listen(listener);
  server.published.chatHost = listener.address().address;
};
