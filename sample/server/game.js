// The game server: heroes log in, claim a welcome purse and go shopping. Nothing outlives the process.
'use strict';

const { randomUUID } = require('node:crypto');
const { Bodies } = require('./bodies');

const PREFIX = '/game/';
const PURSE = 100;
const PRICES = new Map([['potion', 15], ['lantern', 40], ['sword', 120]]);

/** A rule of the game says no; the client is told why. */
class Refusal extends Error {}

class Game {
  #accountsByName = new Map();
  #accountsByToken = new Map();

  login({ name }) {
    if (typeof name !== 'string' || !name.trim()) throw new Refusal('A hero needs a name.');
    if (!this.#accountsByName.has(name)) {
      const account = { token: randomUUID(), claimed: false, hero: { name, level: 1, gold: 30, items: [] } };
      this.#accountsByName.set(name, account);
      this.#accountsByToken.set(account.token, account);
    }
    const { token, hero } = this.#accountsByName.get(name);
    return { token, hero };
  }

  claim({ token }) {
    const account = this.#account(token);
    if (account.claimed) throw new Refusal('You have had your purse.');
    account.claimed = true;
    account.hero.gold += PURSE;
    return { reward: PURSE, hero: account.hero };
  }

  buy({ token, item }) {
    const { hero } = this.#account(token);
    if (!PRICES.has(item)) throw new Refusal('The shop has no such thing.');
    if (hero.gold < PRICES.get(item)) throw new Refusal('Not enough gold.');
    hero.gold -= PRICES.get(item);
    hero.items.push(item);
    return { hero };
  }

  #account(token) {
    if (!this.#accountsByToken.has(token)) throw new Refusal('Log in first.');
    return this.#accountsByToken.get(token);
  }
}

function outcome(act) {
  try {
    return act();
  } catch (error) {
    if (error instanceof Refusal) return { error: error.message };
    throw error;
  }
}

exports.start = (server) => {
  const bodies = new Bodies(server.settings.packetCipher);
  const game = new Game();
  server.published.gameUrl = server.published.serverUrl + PREFIX.slice(0, -1);

  server.route(PREFIX, ({ request, response, url, body }) => {
    const action = url.pathname.slice(PREFIX.length);
    if (!['login', 'claim', 'buy'].includes(action)) return response.writeHead(404).end();
    if (request.method !== 'POST') return response.writeHead(405, { Allow: 'POST' }).end();
    const mode = Number(url.searchParams.get('vcd'));
    const reply = outcome(() => game[action](bodies.decode(body, mode)));
    response.writeHead(200, { 'Content-Type': 'application/json' }).end(bodies.encode(reply, mode));
  });
};
