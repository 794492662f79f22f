// The view's scripts run in the web engine's isolated world of the application, each joined from
// its parts as the body of a block, at the creation of every document of the view. The test
// lints the joined scripts, so the parts name no globals of each other's.
import js from '@eslint/js';
import globals from 'globals';

export default [
  js.configs.recommended,
  {
    languageOptions: {
      ecmaVersion: 2022,
      sourceType: 'script',
      globals: {...globals.browser},
    },
    rules: {
      'eqeqeq': 'error',
      'no-implicit-globals': 'error',
      'no-shadow': 'error',
      'no-var': 'error',
      'prefer-const': 'error',
      'strict': ['error', 'never'],
    },
  },
];
