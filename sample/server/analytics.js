// The analytics collector: takes signed, enciphered batches of game events, checks and opens each one, and keeps
// them for the life of the process. See "Analytics batches" in docs/wire-formats.md.
'use strict';

const crypto = require('node:crypto');

const PATH = '/bisdk/batchpush';
const RECEIVED = '/bisdk/received';

/** Refused batches; the client keeps them and tries again later. */
class Refusal extends Error {
  constructor(status, message) {
    super(message);
    this.status = status;
  }
}

class Collector {
  #salt;
  #batches = [];
  #seen = new Set();

  constructor(salt) {
    if (!/^[0-9a-fA-F]{32}$/.test(salt ?? '')) throw new Error('the setting analyticsSalt must be 32 hexadecimal digits');
    this.#salt = salt;
  }

  /** The batch's JSON text, once its signature holds and it opens under the app's key. */
  open(appId, crypto1, sign, body) {
    if (!appId) throw new Refusal(400, 'no appId');
    if (crypto1 !== '1') throw new Refusal(400, 'only enciphered batches are taken');
    const key = crypto.createHash('md5').update(appId + this.#salt, 'utf8').digest('hex');
    const expected = crypto.createHmac('sha1', Buffer.from(key, 'utf8')).update(body).digest();
    const given = Buffer.from(/^[0-9a-f]{40}$/.test(sign ?? '') ? sign : '', 'hex');
    if (given.length !== expected.length || !crypto.timingSafeEqual(given, expected)) {
      throw new Refusal(403, 'the signature does not match');
    }
    let text;
    try {
      const decipher = crypto.createDecipheriv('aes-128-ecb', Buffer.from(key.slice(0, 16), 'utf8'), null);
      text = Buffer.concat([decipher.update(body), decipher.final()]).toString('utf8');
    } catch {
      throw new Refusal(400, 'the body does not decipher');
    }
    const batch = JSON.parse(text);
    if (batch?.head?.appId !== appId || !Array.isArray(batch.content)) throw new Refusal(400, 'not a batch of this app');
    return { text, batch };
  }

  /** A batch sent again after an outage is taken once. */
  keep({ text, batch }) {
    const id = batch.head.batchDataId;
    if (this.#seen.has(id)) return false;
    this.#seen.add(id);
    this.#batches.push(text);
    return true;
  }

  received() {
    return this.#batches;
  }
}

exports.start = (server) => {
  const collector = new Collector(server.settings.analyticsSalt);
  server.published.analyticsUrl = server.published.serverUrl;

  server.route(PATH, ({ request, response, url, body }) => {
    if (url.pathname !== PATH) return response.writeHead(404).end();
    if (request.method !== 'POST') return response.writeHead(405, { Allow: 'POST' }).end();
    const query = url.searchParams;
    try {
      const opened = collector.open(query.get('appId'), query.get('crypto'), query.get('sign'), body);
      if (collector.keep(opened)) {
        const types = opened.batch.content.map((message) => message.msgType).join(' ');
        console.log(`analytics: ${opened.batch.content.length} from ${opened.batch.head.appId}: ${types}`);
      }
      response.writeHead(200, { 'Content-Type': 'text/plain' }).end('ok');
    } catch (error) {
      if (!(error instanceof Refusal)) throw error;
      console.error(`analytics: refused: ${error.message}`);
      response.writeHead(error.status).end();
    }
  });

  // What has arrived, as the texts that were sent, for the sample's tests.
  server.route(RECEIVED, ({ response }) => {
    response.writeHead(200, { 'Content-Type': 'application/json' }).end(`[${collector.received().join(',')}]`);
  });
};
