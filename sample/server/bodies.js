// JSON payloads in the two body modes of docs/wire-formats.md, for the game and chat services.
'use strict';

const crypto = require('node:crypto');
const zlib = require('node:zlib');

const ENCIPHERED = 2;
const CIPHER = 'aes-256-gcm';
const NONCE_BYTES = 12;
const TAG_BYTES = 16;
const LARGEST_PAYLOAD = 1 << 20;

exports.Bodies = class {
  #key;

  constructor(configuration) {
    this.#key = crypto.createHash('sha256').update(configuration.trim().replace(/[ \t\r\n]/g, '')).digest();
  }

  encode(value, mode) {
    const payload = Buffer.from(JSON.stringify(value));
    if (mode !== ENCIPHERED) return payload;
    const nonce = crypto.randomBytes(NONCE_BYTES);
    const cipher = crypto.createCipheriv(CIPHER, this.#key, nonce);
    return Buffer.concat([nonce, cipher.update(zlib.gzipSync(payload)), cipher.final(), cipher.getAuthTag()]);
  }

  /** Throws on a body that is not authentic or not JSON. */
  decode(body, mode) {
    if (mode !== ENCIPHERED) return JSON.parse(body);
    const nonce = body.subarray(0, NONCE_BYTES);
    const decipher = crypto.createDecipheriv(CIPHER, this.#key, nonce, { authTagLength: TAG_BYTES });
    decipher.setAuthTag(body.subarray(-TAG_BYTES));
    const zipped = Buffer.concat([decipher.update(body.subarray(NONCE_BYTES, -TAG_BYTES)), decipher.final()]);
    return JSON.parse(zlib.gunzipSync(zipped, { maxOutputLength: LARGEST_PAYLOAD }));
  }
};
